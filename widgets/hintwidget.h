#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QUrl;

namespace Ui {
class hintWidget;
}

// The pop-up panel in which a list view shows a record's hint beside the
// table cell asked about. It closes, as pop-ups do, on a click outside it.
class hintWidget : public QWidget
{
    Q_OBJECT
public:
    // The colour is taken for the callers' sake and not used.
    explicit hintWidget(const QString &colour, QWidget *parent = nullptr);
    ~hintWidget() override;

    // Shows the text next to the cell (screen coordinates), left of it when
    // leftSide is set or the panel would not fit on the right.
    void setHints(const QString &text, const QRect &cell, bool leftSide);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Hints come from records, so a link may name anything; only web and
    // mail addresses are handed to the system.
    static bool isOpenableLink(const QUrl &url);

private:
    void openLink(const QString &link);
    void fitToContents(int rowHeight);
    void placeBeside(const QRect &cell, bool leftSide);

    std::unique_ptr<Ui::hintWidget> ui;
};
