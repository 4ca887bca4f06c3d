#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlDirSet;
}

// A path to a folder, typed or chosen; a folder inside the program folder is
// kept relative to it.
class ctrlDirSet : public QWidget
{
    Q_OBJECT
public:
    ctrlDirSet(QWidget *parent, int sn, const QString &initial);
    ~ctrlDirSet() override;

    QString dirText() const;
    void setText(const QString &text);

    int sn = 0;

signals:
    void DirEdited(int sn);

private slots:
    void dirTextChanged();
    void btnDirClicked();

private:
    std::unique_ptr<Ui::ctrlDirSet> ui;
};
