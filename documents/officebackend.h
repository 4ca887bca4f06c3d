#pragma once

#include "documents/documentbackend.h"

#include <QString>

#include <memory>

class documentDriver;
class officeObject;
class outlookDocument;

// The office back end of a kind as far as the program has it (Word and
// Excel have their own, wordBackEnd and excelBackEnd): the office
// program started through the automation port and the template opened in
// it. A program that cannot be started stops the document with "%1 is not
// available on this computer.".
class officeBackEnd : public documentBackEnd
{
public:
    officeBackEnd(documentDriver &engine, int kind);
    ~officeBackEnd() override;

    bool start(const QString &templatePath, QString *stopMessage) override;
    void abandon() override;
    void processMainRecord() override;

    // The ProgID and the name users know of a kind's program.
    static QString progId(int kind);
    static QString programName(int kind);
    // Gives the application the marker caption ("-VekoWord-"), by which the
    // window to bring forward is found, and its own caption back. This
    // platform has no top-level window of the program to find or raise.
    static void raiseWindow(const officeObject &application, const QString &marker);

private:
    bool startOutlook(const QString &templatePath);

    documentDriver &engine;
    int kind;
    std::unique_ptr<outlookDocument> outlook;
};
