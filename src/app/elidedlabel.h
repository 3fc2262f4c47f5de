#pragma once

#include <QLabel>

//! A label of a fixed number of lines that never grows with its text: the text wraps at
//! words, the last line that fits ends in "…" when more is left, and the whole text is in the
//! tooltip, wrapped to about 60 characters a line.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(int lines, QWidget *parent = nullptr);

    //! Sets the text and its tooltip.
    void setFullText(const QString &text);
    //! Returns whether the text is cut short at the label's present width.
    bool isElided() const;
    //! Returns the lines the label shows at `width` pixels, the last one elided when needed.
    QStringList visibleLines(int width) const;

    //! Returns `text` broken at spaces into lines of at most about `columns` characters; a word
    //! longer than that is broken inside.
    static QString wrapped(const QString &text, int columns = 60);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_lines;
};
