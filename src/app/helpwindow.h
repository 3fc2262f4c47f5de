#pragma once

#include <QDialog>

class QTextBrowser;

//! A short help: the grammar's syntax with an example, what the picture shows, how to check a
//! word, and the keyboard shortcuts. It stays open beside the main window.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    //! The help as HTML, in the interface's language.
    static QString helpHtml();

    QTextBrowser *Text = nullptr;
};
