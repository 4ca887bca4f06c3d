#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QTimer;

// The small notice that floats above the main window for a while and then
// fades away. It never takes the focus.
class PopUp : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float popupOpacity READ getPopupOpacity WRITE setPopupOpacity)
public:
    explicit PopUp(QWidget *parent = nullptr);

    // x and y are screen coordinates of the top-left corner, or of the
    // top-right corner with alignRight; the notice stays for duration ms.
    void showMessage(const QString &text, int x, int y, int duration, bool alignRight);
    // Fades out over 200 ms.
    void hideQuickly();

    float getPopupOpacity() const { return popupOpacity; }
    void setPopupOpacity(float opacity);

public slots:
    void setPopupText(QString text);
    void hideAnimation(int duration);
    void hideAnimation();
    // Hides the window only once it has faded out completely.
    void hide();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fade(float from, float to, int duration);

    QLabel *label;
    QGridLayout *layout;
    QPropertyAnimation *animation;
    QTimer *hideTimer;
    float popupOpacity = 0;
};
