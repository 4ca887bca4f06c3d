#pragma once

#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QMovie;
class QTimer;

namespace Ui {
class panelProgress;
}

// The "busy" overlay laid over a window during a long task: an animated image,
// an optional title and an optional Cancel button, fading in when shown. Its
// owner sizes it over the host and decides when to show and hide it.
class panelProgress : public QWidget
{
    Q_OBJECT
public:
    explicit panelProgress(QWidget *parent = nullptr);
    ~panelProgress() override;

    void showProgress();
    void hideProgress();
    // Light or dark colours of the band; owners may call it before each show.
    void applyStyle(bool light);

    // Set by showProgress, cleared by hideProgress.
    bool shown() const { return isShownFlag; }
    // The Cancel strip is shown (the last value given to ShowCancel).
    bool cancelVisible() const { return cancelShown; }

signals:
    void Cancel();

public slots:
    void ShowCancel(bool show);
    void SetLabelText(QString text);
    void updateTimeout();
    void cancelClicked();

private:
    Ui::panelProgress *ui;
    QMovie *animation;
    QGraphicsOpacityEffect *opacityEffect;
    QTimer *fadeTimer;
    bool isShownFlag = false;
    bool cancelShown = false;
    bool hasTitle = false;
};
