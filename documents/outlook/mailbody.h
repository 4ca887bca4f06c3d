#pragma once

#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

// The texts of a mail made from a template: where its body lives by the
// item's body format, how a record value is written into that body, the
// repair of markers that HTML formatting split, and the picture tags.
class mailBody
{
public:
    // The item's "BodyFormat" values.
    enum format { plain = 1, html = 2, rich = 3 };

    // The item's property that holds the body of a format: "HTMLBody",
    // "RTFBody", else "Body".
    static QString member(int bodyFormat);
    // A record value as the body of that format takes it: HTML-escaped
    // ("&", "<", ">", the double quote); for RTF "\", "{" and "}" escaped,
    // line breaks and tabs as "\line" and "\tab", and every character
    // beyond ASCII as "\uN?"; a plain body's unchanged. A value can then never open a tag, a link or a
    // control word of its own.
    static QString escaped(const QString &value, int bodyFormat);
    // Puts back the markers of an HTML body that formatting split
    // ("[Cli<b>ent</b>]" becomes "[Client]"), but only those that `known`
    // takes: a stray "[" with a "]" far behind keeps the markup between.
    static QString repairMarkers(const QString &body, const std::function<bool(const QString &)> &known);
    // Every marker of `values` in the text by its value, in one pass: a
    // value is never searched again, so one value cannot pull in another.
    static QString replaceMarkers(const QString &text, const QHash<QString, QString> &values);
    // The tag that shows an attached picture by its content id, the file
    // name escaped; with a valid size its width and height in pixels.
    static QString pictureTag(const QString &fileName, const QSize &size = QSize());
    // Whether a path names an existing picture the mail can carry (png,
    // jpg, jpeg or bmp in any letter case).
    static bool isPicture(const QString &path);
};
