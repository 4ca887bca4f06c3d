#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlDateString;
}

// A date typed as free text: the text is read in any of the accepted shapes,
// the date as understood is shown beside it when written otherwise, and
// unreadable text is marked red.
class ctrlDateString : public QWidget
{
    Q_OBJECT
public:
    ctrlDateString(QWidget *parent, int sn, int editWidth, bool readOnly, const QString &suffix);
    ~ctrlDateString() override;

    // The text in the program's date format; empty for an empty or an
    // unreadable text.
    QString dateText() const;
    // Text is typed that reads as no date: saving it would store nothing.
    bool unreadable() const;
    void setText(const QString &text);
    void setLabel(const QString &text);
    void focusEditor();

    int sn = 0;

signals:
    void DateChanged(int sn, QString dateStr);

private slots:
    void setCurrentDate();
    void dateTextChanged(const QString &dateStr);

private:
    void fitHint(const QString &text);

    std::unique_ptr<Ui::ctrlDateString> ui;
};
