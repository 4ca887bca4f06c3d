#pragma once

#include <initializer_list>

// One row of a code-to-text table.
struct CodeText
{
    int code;
    const char *text;
};

// The text of a code in a table, or null when the table has no such code.
inline const char *codeText(int code, std::initializer_list<CodeText> table)
{
    for (const CodeText &row : table) {
        if (row.code == code)
            return row.text;
    }
    return nullptr;
}
