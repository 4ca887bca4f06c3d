#pragma once

#include "widgets/requesterwindow.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class MainHost;
class documentHost;
class filterPanelCore;

// The base of the run-time form views: the form kind, the form and its main
// object (-1 until the view sets them), and the four operations the main
// window calls, empty here. Each view declares the ones it implements as
// public slots of the same names; the defaults give the shorter overloads the
// main window's connections name.
class viewForm : public QWidget, public RequesterWindow
{
    Q_OBJECT
public:
    // Placed over the host's main window.
    viewForm(MainHost *host, int formType);
    ~viewForm() override;

    int formType;
    int formId = -1;
    int mainObjId = -1;
    // Position in the view's load sequence; 1 while the filter lookups are out.
    int loadStep = 0;
    bool filterInitDone = false;
    bool warnOnNavFail = false;

public slots:
    virtual void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel = -1);
    virtual void LoadData(int rIdToSel = -1, bool warnOnNavFail = false);
    virtual void Clear();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    // The load ends where it stood; a lost filter lookup is asked for again
    // by the next load.
    void requestFailed() override;

protected:
    // The first load's filter lookups: the non-empty filter texts of both
    // panels joined by "|||"; empty when there is nothing to look up or the
    // lookups were made already. Marks them made.
    QString takeFilterInit(const filterPanelCore *main, const filterPanelCore *list);
    // The lookups' answer: every section to both panels, the main one applied
    // with its notice after each, which loads the view.
    void filterInitAnswer(const QByteArray &data, filterPanelCore *main, filterPanelCore *list);
    // Both panels applied again without the change signal, before a
    // document; true when either one's filter items changed.
    static bool reapplyFilters(filterPanelCore *main, filterPanelCore *list);

    // The document requests a view hands to its engine; without one, each is
    // logged and nothing starts.
    void handExportClick(documentHost &docs, const QString &templateNameExt, bool printOrSend,
                         const QString &subDir);
    void handPendingExport(documentHost &docs);
    // The wait ends, then the engine takes the answer.
    void handDocumentAnswer(documentHost &docs, int code, const QByteArray &data);
    // A debug line, written when the settings ask for them.
    void logLine(const QString &text) const;

    // Null once the main window is gone: it goes before its children.
    QPointer<MainHost> viewHost;
};
