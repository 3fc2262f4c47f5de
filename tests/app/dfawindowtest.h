#pragma once

// The start shared by the tests of the DFA window and its panels.

#include "dfawindow.h"
#include "unit1.h"
#include "windowtest.h"

#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

//! The main window in a fresh folder, with the DFA window opened by its button, as each case of
//! the DFA window's tests starts: every error either window would show in a message box is
//! kept, and a case that leaves one fails.
class DfaWindowCase : public QObject {
protected:
    //! For init(): makes the folder and both windows; a step that fails fails the case.
    void openWindows() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        m_form = std::make_unique<TForm1>();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->show();
        m_errors.clear();
        m_form->Button6->click();
        m_window = m_form->DfaWindow1;
        QVERIFY(m_window != nullptr);
        m_window->showError = [this](const QString &text) { m_errors << text; };
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->isModal());
    }

    //! For cleanup(): closes both windows and leaves the folder, then fails on any error kept.
    void closeWindows() {
        const QStringList shown = m_errors;
        m_errors.clear();
        m_window = nullptr;
        m_form.reset();
        m_dir.reset();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    }

    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    rgfa::DfaWindow *m_window = nullptr;
    QStringList m_errors;
};
