#pragma once

#include <QByteArray>
#include <QString>

// What one request gets back from the local engine: an answer (a request code
// or a negative error code, its bytes and a number), or none, where the
// request stays unanswered as the server would leave it. Handlers return it;
// the engine hands it to the host in one place.
struct GermAnswer
{
    GermAnswer() = default; // none
    GermAnswer(int code, const QByteArray &data, int number = 0)
        : code(code), data(data), number(number), present(true)
    {
    }
    GermAnswer(int code, const QString &text, int number = 0)
        : GermAnswer(code, text.toUtf8(), number)
    {
    }

    bool isNone() const { return !present; }

    int code = 0;
    QByteArray data;
    int number = 0;
    bool present = false;
};
