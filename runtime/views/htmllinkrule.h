#pragma once

#include <QString>
#include <QUrl>

// Where a link of an HTML form leads: web addresses go to the system's
// browser, a local file to its program (a program file after the question),
// a folder nowhere, and any other text names an object or form of the project.
namespace htmlLinkRule {

enum Kind { Nothing, Web, File, Name };

// The kind of the trimmed link, with the address to hand to the system for
// Web and File: "http://" and "https://" as written, "www." with "http://"
// before it, "file://" only for an existing regular file.
Kind classify(const QString &link, QUrl *target);

} // namespace htmlLinkRule
