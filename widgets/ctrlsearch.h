#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlSearch;
}

// The find bar of a text editor: a search text and a find button. Return or
// Enter in the text asks for a search too; Escape asks to be hidden and is
// left to the holder as well.
class ctrlSearch : public QWidget
{
    Q_OBJECT
public:
    explicit ctrlSearch(QWidget *parent = nullptr);
    ~ctrlSearch() override;

    // Puts the keyboard focus into the search text.
    void focusEditor();

signals:
    void Find(QString searchString);
    void HideMe();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnFindClicked();

private:
    std::unique_ptr<Ui::ctrlSearch> ui;
};
