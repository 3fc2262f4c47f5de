#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

//! An up-down spinner: two arrows that step a position within limits, with no text of its own.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int minimum, int maximum, QWidget *parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    void stepUp() { step(1); }
    void stepDown() { step(-1); }

signals:
    //! A click on an arrow that changed the position.
    void clicked();

private:
    void step(int delta);

    int m_minimum;
    int m_maximum;
    int m_position;
};

//! The dialog that writes batches of random grammars into the folder "files".
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    //! Called after a batch has been written, to refill the main window's file list.
    std::function<void()> onBatchWritten;
    //! Writes file `number` of the batch `name`; returns the error sentence, or empty text when
    //! the file was written.
    std::function<QString(const QString &name, int number, const std::string &bytes)>
        writeBatchFile;
    //! Writes the answers beside file `number` of the batch `name`, as writeBatchFile does.
    std::function<QString(const QString &name, int number, const std::string &bytes)>
        writeBatchAnswers;
    //! Writes the batch `name` as a Moodle quiz, as writeBatchFile does.
    std::function<QString(const QString &name, const std::string &bytes)> writeBatchQuiz;
    //! Shows an error; a message box unless replaced (tests replace it).
    std::function<void(const QString &text)> showError;

    void UpDown3Click();
    void UpDown1Click();
    void UpDown2Click();
    //! Runs the generator: writes the batch, file by file, showing each grammar and the progress.
    void Button1Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    //! Why "Готово" wrote nothing (an empty name); empty otherwise.
    QLabel *Label8 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TUpDown *UpDown1 = nullptr;
    TUpDown *UpDown2 = nullptr;
    TUpDown *UpDown3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    //! "Для упражнений": the seed, the form, clean grammars and their answers.
    QGroupBox *GroupBox1 = nullptr;
    //! The seed; empty for the program's own sequence.
    QLineEdit *Edit2 = nullptr;
    //! Mixed, right-linear or left-linear alternatives.
    QComboBox *ComboBox1 = nullptr;
    //! Clean grammars.
    QCheckBox *CheckBox1 = nullptr;
    //! An answers file beside each grammar.
    QCheckBox *CheckBox2 = nullptr;
    //! The batch also as a Moodle XML quiz, "ИМЯ.moodle.xml".
    QCheckBox *CheckBox3 = nullptr;
};
