#pragma once

#include <QWidget>

namespace Ui {
class pageMacroEmpty;
}

// The blank operation summary page: nothing to show.
class pageMacroEmpty : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroEmpty(QWidget *parent = nullptr);
    ~pageMacroEmpty() override;

private:
    Ui::pageMacroEmpty *ui;
};
