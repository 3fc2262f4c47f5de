/*
 * Binds shortcuts through QActions owned by the window or button they act for, so action and
 * connection go away with it.
 */
#include "steppingkeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace rgfa {

void addSteppingKeys(QWidget *window, const std::function<void()> &step,
                     const std::function<void()> &back) {
    // The connection keeps its own copy of the callback, so the caller's functions need not
    // outlive this call.
    for (const auto &[keys, act] : {std::pair{QKeySequence(Qt::Key_F10), step},
                                    std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F10), back}}) {
        auto *action = new QAction(window);
        action->setShortcut(keys);
        window->addAction(action);
        QObject::connect(action, &QAction::triggered, window, act);
    }
}

void addButtonKeys(QAbstractButton *button, const QKeySequence &keys) {
    auto *action = new QAction(button);
    action->setShortcut(keys);
    // Window scope makes the keys work wherever the focus is in the button's window.
    action->setShortcutContext(Qt::WindowShortcut);
    button->addAction(action);
    QObject::connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace rgfa
