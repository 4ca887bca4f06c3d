#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlFile;
}

// The name of the file attached to a field, with a button that asks the
// card to attach one.
class ctrlFile : public QWidget
{
    Q_OBJECT
public:
    ctrlFile(QWidget *parent, int sn, bool readOnly);
    ~ctrlFile() override;

    // Shows the name; `loaded` marks it as the name the record came with.
    void setName(const QString &name, bool loaded);

    QString originalName;
    QString name;
    QString newPath;
    int sn = 0;

signals:
    void Add();
    void NameEdited();

private slots:
    void nameEdited(const QString &name);

private:
    std::unique_ptr<Ui::ctrlFile> ui;
};
