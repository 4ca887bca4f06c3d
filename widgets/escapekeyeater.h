#pragma once

#include <QObject>

// Swallows the Escape key, so it neither closes the dialog it watches nor
// reaches the editor.
class escapeKeyEater : public QObject
{
    Q_OBJECT
public:
    escapeKeyEater();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
