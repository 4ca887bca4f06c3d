#pragma once

// Added to the designer project (designerproject.h): what the e-mail notification
// form designer offers in its sending boxes:
//   Contact (27): Name (1, string), Mail (2, e-mail string), Backup (3,
//     e-mail string), Phone (4, number);
//   Order (28): Title (1, string), Client (2, link -> Contact), Body (3,
//     text), Sent (4, radio), When (5, date), At (6, time), Status (7,
//     string), Caption (8, composite), Own mail (9, e-mail string), Goods
//     (10, link -> B), Files (11, file), Total (12, calculated);
//   form Notify (29) on Order: entries Title and Client, server
//     "desk@shop.test", recipient Client with Mail, subject Title, content
//     Body, done Sent with " yes ", condition Status, date When, time At,
//     result Status, done result "ok", actions 1 and 3, tabs 1, editable 1.
// The structure's id counter stands at 30.
// `eaValue` builds the program settings value "EA" of mail servers.
#include <QByteArray>
#include <QList>
#include <QString>

class FixtureProject;

namespace emailProject {

enum : int { Contact = 27, Order = 28, NotifyForm = 29 };

struct MailServer {
    QString email;
    QString smtp;
    QString password;
    int port;
};

// Adds the objects and the form to a project built by designerProject::build.
void addTo(FixtureProject &project);
// qCompress'ed JSON {"EE": [{"email", "smtp", "p", "port"}...]}.
QByteArray eaValue(const QList<MailServer> &servers);

} // namespace emailProject
