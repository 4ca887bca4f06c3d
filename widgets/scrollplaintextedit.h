#pragma once

#include <QPlainTextEdit>
#include <QSize>
#include <QString>

class ctrlSearch;

// A plain-text editor with a find bar (Ctrl+F) that marks every occurrence of
// a text and steps from one to the next, and with a wheel that scrolls three
// lines a notch. The marks are extra selections: a search leaves the
// document, its undo stack and its modified state alone.
class scrollPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit scrollPlainTextEdit(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Marks every occurrence of the text, ignoring case, and puts the cursor
    // after one of them: the next one each time the same text is asked for.
    void find(QString text);
    void HideSearchPopup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollByWheel(int delta);
    void showSearchPopup();
    void clearMarks();

    QString lastSearch;
    int matchCounter = 0;
    ctrlSearch *searchPopup = nullptr;
    QSize hint;
    QSize minimumHint;
};
