#pragma once

#include <functional>

class QAbstractButton;
class QKeySequence;
class QWidget;

namespace rgfa {

//! Gives `window` the keys of stepping a word: F10 "Шаг" calls `step`, Shift+F10 "Назад" calls
//! `back`. They are actions of the window, which act at once, where a button's own shortcut
//! would animate a click first.
void addSteppingKeys(QWidget *window, const std::function<void()> &step,
                     const std::function<void()> &back);

//! Gives `button` the keys `keys` in its window: pressing them clicks the button at once, when
//! it is enabled and shown, as a click of the mouse would.
void addButtonKeys(QAbstractButton *button, const QKeySequence &keys);

} // namespace rgfa
