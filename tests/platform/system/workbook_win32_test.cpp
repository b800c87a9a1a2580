#include <windows.h>

#include <QDir>
#include <optional>

#include "platform/system/workbook.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/workbook_reader.h"

namespace {

/// While it lives, the process's temporary folder is this one.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& path) {
        for (const wchar_t* name : kNames) {
            const QByteArray variable = QString::fromWCharArray(name).toUtf8();
            kept_.push_back(qEnvironmentVariableIsSet(variable)
                                ? std::optional(qEnvironmentVariable(variable))
                                : std::nullopt);
            SetEnvironmentVariableW(name, QDir::toNativeSeparators(path).toStdWString().c_str());
        }
    }
    ~TemporaryFolder() {
        // One that was not set goes again.
        for (size_t i = 0; i < std::size(kNames); ++i)
            SetEnvironmentVariableW(kNames[i], kept_[i] ? kept_[i]->toStdWString().c_str() : nullptr);
    }

private:
    static constexpr const wchar_t* kNames[] = {L"TMP", L"TEMP"};
    std::vector<std::optional<QString>> kept_;
};

// A user's name, and so the temporary folder, may be in any script; the library names files in the ANSI
// code page alone.
TEST(Workbook, IsSavedIntoAFolderNamedInAnyScriptWhateverTheTemporaryFolderIsNamed) {
    Sandbox sandbox;
    const TemporaryFolder temporary(sandbox.Write("Дмитрий Ĳ/Temp/.keep", "").section(u'/', 0, -2));
    sys::Workbook workbook("Kas");
    workbook.AddRow(std::vector<Value>{"Zoë", 42});
    ASSERT_OK(workbook.Save(sandbox.Write("Отчёт/book.xlsx", "older")));
    EXPECT_EQ(ReadWithOpenpyxl(sandbox.Path("Отчёт/book.xlsx")), QStringList({"'Zoë'|42"}));
}

} // namespace
