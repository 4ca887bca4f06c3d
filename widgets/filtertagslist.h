#pragma once

#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class QListWidgetItem;

namespace Ui {
class filterTagsList;
}

// The check list in which the user ticks the tags to filter by, narrowed by a
// filter text. Its owner keeps it for the next opening: it sets checkedTags,
// hands the field's tags to setTags and runs it; Select reports the ticks.
class filterTagsList : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit filterTagsList(MainHost *host, QWidget *parent = nullptr);
    ~filterTagsList() override;

    // Shows the tags sorted without regard to case, tags equal but for case
    // once (as first given), and all of them whatever the filter field holds.
    void setTags(const QStringList &tags);

    // The tags that start ticked, set by the owner before setTags.
    QStringList checkedTags;

signals:
    void Select(QStringList tags);

public slots:
    void toggleState(QListWidgetItem *item);
    void filterTextEdited(const QString &filter);
    void selectClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupTexts();
    void rebuild(const QString &filter);

    std::unique_ptr<Ui::filterTagsList> ui;
    QStringList allTags;
};
