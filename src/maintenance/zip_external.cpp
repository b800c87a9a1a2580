// Packing through the command-line archiver.

#include <QScopeGuard>
#include <QWidget>

#include "foundation/boxes.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"
#include "platform/system/launcher.h"

namespace {

const QString kDraftName = "temp7zip.zip";
const QString kListName = "temp7zip.txt";
const QString kParameters = "a -tzip -ssw -y -aoa -r- " + kDraftName + " @" + kListName;
const QString kFailed = "Proses compress gagal !";
constexpr qint64 kSmallestArchive = 2;

QString ExitCodeText(int code) {
    switch (code) {
        case 1: return "Ada beberapa file masih dikunci oleh aplikasi lain, maka tidak bisa dicompress !";
        case 2: return "Fatal error, coba restart komputer anda !";
        case 3: return "Command Line Error !\r\n" + kParameters;
        case 8: return "Tidak cukup memory, coba restart komputer anda !";
        case 255: return "Anda telah membatal proses compress !";
        default: return kFailed;
    }
}

bool Refuse(QWidget* owner, const QString& text) {
    BoxError(owner, text);
    return false;
}

} // namespace

bool ZipCompress7Zip(QWidget* owner, const QString& archive, const QStringList& files,
                     const QString& folder) {
    const QString archiver = Ret_Dir("7za.exe");
    if (!VOFile(archiver))
        return Refuse(owner, "Missing file/file hilang: " + sys::Shown(archiver));

    const QString draft = sys::JoinPath(folder, kDraftName), list = sys::JoinPath(folder, kListName);
    for (const QString& old : {draft, list}) {
        if (!VOFErase(owner, old))
            return Refuse(owner, "File lama: " + sys::Shown(old) + " masih ada, sistem gagal menghapusnya!");
    }
    const QScopeGuard tidy_up([&] {
        VOFErase(owner, list);
        VOFErase(owner, draft);
    });
    if (!sys::ReplaceFile(list, (files.join(u'\n') + u'\n').toUtf8()))
        return Refuse(owner, "Error Create file: " + sys::Shown(list));

    const Result<int> exit_code = sys::RunToEnd(archiver, kParameters.split(u' '), folder);
    if (!exit_code)
        return Refuse(owner,
                      "Gagal menjalankan file: " + sys::Shown(archiver) + "\r\nCoba restart komputer anda !");
    if (*exit_code != 0)
        return Refuse(owner, ExitCodeText(*exit_code));
    if (VOFileSize(draft) < kSmallestArchive)
        return Refuse(owner, kFailed);
    return VOFCopy(owner, draft, archive);
}
