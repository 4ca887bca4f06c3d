#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlFileSet;
}

// A path to a file, typed or chosen; a file inside the program folder is
// kept relative to it.
class ctrlFileSet : public QWidget
{
    Q_OBJECT
public:
    ctrlFileSet(QWidget *parent, int sn, const QString &initial);
    ~ctrlFileSet() override;

    QString fileText() const;
    void setText(const QString &text);

    int sn = 0;

signals:
    void FileEdited(int fid);

private slots:
    void fileTextChanged();
    void btnFileClicked();

private:
    std::unique_ptr<Ui::ctrlFileSet> ui;
};
