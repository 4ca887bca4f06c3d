// The frameless window's own frame: maximising, the background, resizing from
// the edges and the application-wide event filter.
#include "app/mainwindow.h"

#include "core/logger.h"
#include "core/programfolder.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsBlurEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#include <windowsx.h>
#endif

void MainWindow::maximize()
{
    maximized = !maximized;
    QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    if (maximized) {
        normalGeometry = geometry();
        move(available.topLeft());
        resize(available.size());
        setWindowState(Qt::WindowMaximized);
        showMaximized();
    } else {
        if (normalGeometry.isValid()) {
            QRect rect = normalGeometry;
            if (rect.width() > available.width())
                rect.setWidth(available.width() - 10);
            if (rect.height() > available.height())
                rect.setHeight(available.height() - 10);
            setGeometry(rect);
        }
        setWindowState(Qt::WindowNoState);
        showNormal();
    }
    setProperty("programMaximized", maximized);
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->mainWindowMaximized = maximized ? 1 : 0;
    SetBg(settings.wallpaper);
    if (maximizeAction)
        updateMaximizeAction();
}

void MainWindow::SetBg(const QString &bg)
{
    QElapsedTimer clock;
    if (settings.debugLog) {
        debugLine(QStringLiteral("MW SetBg"));
        clock.start();
    }
    QImage picture;
    if (!bg.isEmpty())
        picture.load(QDir(programPath(QStringLiteral("wp"))).filePath(bg));

    QPalette palette = this->palette();
    if (picture.isNull()) {
        palette.setBrush(QPalette::All, QPalette::Window, QColor(settings.color));
        setPalette(palette);
        if (formWindows.size() > 10)
            clearUiCashed(currentId);
        ui->centralWidgetMain->setAttribute(Qt::WA_TranslucentBackground, false);
        ui->centralWidgetMain->setStyleSheet(
            QStringLiteral("QWidget#centralWidgetMain { background: %1; border: 1px solid #707070; }").arg(settings.color));
        debugLine(QStringLiteral("MW END SetBg- %1").arg(clock.isValid() ? clock.elapsed() : 0));
        return;
    }

    ui->centralWidgetMain->setStyleSheet(QString());
    ui->centralWidgetMain->setAttribute(Qt::WA_TranslucentBackground);
    const QImage scaled = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QImage brush = scaled;
    if (settings.blur != 0) {
        brush = QImage(scaled.size(), QImage::Format_ARGB32_Premultiplied);
        brush.fill(QColor(settings.color));
        auto *effect = new QGraphicsBlurEffect;
        effect->setBlurRadius(10 * settings.blur);
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        const QImage blurred = usefulFunctions::applyEffect(scaled, effect, 0);
        QPainter painter(&brush);
        painter.drawImage(0, 0, blurred);
    }
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(brush));
    setPalette(palette);
    debugLine(QStringLiteral("MW END SetBg %1").arg(clock.isValid() ? clock.elapsed() : 0));
}

bool MainWindow::startFrameDrag(QWidget *receiver, QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    FrameHit hit;
    hit.window = frameGeometry();
    hit.cursor = event->globalPos();
    hit.minimumSize = minimumSize();
    hit.maximumSize = maximumSize();
    hit.maximized = maximized;
    hit.onBackground = receiver == this;
    const FrameArea area = frameHitTest(hit);
    if (area == FrameArea::None)
        return false;
    QWindow *window = windowHandle();
    if (area == FrameArea::Caption) {
        if (window)
            window->startSystemMove();
        return true;
    }
    if (window && window->startSystemResize(frameEdges(area)))
        return true;
    resizeArea = area;
    resizeStart = event->globalPos();
    resizeGeometry = geometry();
    return true;
}

bool MainWindow::continueFrameDrag(QMouseEvent *event)
{
    if (resizeArea == FrameArea::None)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        resizeArea = FrameArea::None;
        return true;
    }
    setGeometry(resizedGeometry(resizeGeometry, resizeArea, event->globalPos() - resizeStart, minimumSize(),
                                maximumSize()));
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == ui->labelVeko) {
            closeClicked();
            return true;
        }
        if (watched == ui->toolControl) {
            showMinimized();
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (continueFrameDrag(mouse))
                return true;
            if (type == QEvent::MouseButtonPress && startFrameDrag(widget, mouse))
                return true;
        }
    }
    if (type == QEvent::MouseButtonRelease) {
        const QString className = QString::fromLatin1(watched->metaObject()->className());
        if (className.startsWith(QLatin1String("QWidgetWindow")) && size() != lastSize && structurePane
            && structurePane->isHidden()) {
            lastSize = size();
            SetBg(settings.wallpaper);
        }
        if (className.startsWith(QLatin1String("QSplitter"))) {
            saveMainSplitter();
            return false;
        }
    }
    if (type == QEvent::NonClientAreaMouseButtonRelease && !settings.wallpaper.isEmpty() && structurePane
        && structurePane->isHidden())
        SetBg(settings.wallpaper);
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
#ifdef Q_OS_WIN
    MSG *msg = static_cast<MSG *>(message);
    if (msg->message != WM_NCHITTEST || maximized)
        return false;
    RECT rect;
    GetWindowRect(HWND(winId()), &rect);
    FrameHit hit;
    hit.window = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    hit.cursor = QPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    hit.minimumSize = minimumSize();
    hit.maximumSize = maximumSize();
    hit.onBackground = QApplication::widgetAt(QCursor::pos()) == this;
    static const long codes[] = {0, HTCAPTION, HTLEFT, HTRIGHT, HTTOP, HTBOTTOM,
                                 HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
    const FrameArea area = frameHitTest(hit);
    if (area == FrameArea::None)
        return false;
    *result = codes[int(area)];
    return true;
#else
    return QMainWindow::nativeEvent(eventType, message, result);
#endif
}
