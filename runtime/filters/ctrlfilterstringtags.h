#pragma once

#include "core/enums.h"
#include "ui_ctrlfilterstringtags.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class MainHost;
class filterTagsList;

// The tags to filter a tag field by: a line of comma-separated tags and a
// button with the list of every tag the field's column holds.
class ctrlFilterStringTags : public QWidget
{
    Q_OBJECT
public:
    // `tagRequest` is the tag-list request of the field: field id, object id, field id.
    ctrlFilterStringTags(MainHost *mainWindow, const QString &fieldName, const QByteArray &tagRequest,
                         QWidget *parent = nullptr);
    ~ctrlFilterStringTags() override;

    // The typed tags, trimmed, without empty pieces.
    QStringList chosenTags() const;
    QString tagsText() const;
    // The answer's tag list ("||:"-joined) becomes the dialog's offer.
    void setTags(const QString &tags);
    void clear();

    Ui::ctrlFilterStringTags ui;
    QPointer<filterTagsList> dialog;
    MainHost *mainWindow = nullptr;
    QByteArray tagRequest;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void ApplyFilter(QStringList tags);

private slots:
    void setCheckedTags(const QStringList &list);
    void openTagsList();
};
