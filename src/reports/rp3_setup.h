#pragma once

#include <QString>
#include <optional>
#include <vector>

class QWidget;

/// The report designer's file in the program folder.
inline const QString kDesignerFile = "VQRP3DS2.VO";

/// Writes the data dictionary of that name, which lists the report's tables in `data_folder`, and starts the
/// designer without waiting for it. True when the dictionary was written, even if the designer is missing.
bool RP3Setup(QWidget* owner, const QString& dictionary, const QString& report_file,
              const QString& data_folder);

// The designer's side of it.

/// What the designer's one argument tells it.
struct DesignCommand {
    int language;
    QString dictionary; ///< a file name in "DIC" under the program folder
    QString reportFile; ///< an absolute path

    QString Text() const;
    /// Nothing for a text that is no such command.
    static std::optional<DesignCommand> FromText(const QString& text);
};

struct DictionaryTable {
    QString alias, path;
};

/// None when the dictionary cannot be read.
std::vector<DictionaryTable> ReadDictionary(const QString& dictionary);
