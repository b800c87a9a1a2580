#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// What anyone who shares the office's folders can put under a name that the program gives its own.

/// Everything that a folder holds, by name, with each file's content.
std::map<QString, QByteArray> ContentOf(const QString& folder);

/// A symbolic link at `path` to `target`; false where this system makes none.
bool Link(const QString& target, const QString& path);

/// What can stand under one of the program's own names. Each makes it at the path, or says it cannot here.
struct Form {
    const char* name;
    std::function<bool(const QString& path, const QString& elsewhere)> plant;
};

/// Links to a folder and a file elsewhere (`elsewhere` holds a.txt) and to the books and the backups, a
/// folder with a file, a FIFO where the system has them, a sparse file of a terabyte.
extern const std::vector<Form> kForms;

/// Takes away what a Form planted at `path`, itself.
void RemovePlanted(const QString& path);
