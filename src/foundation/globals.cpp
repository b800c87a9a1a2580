#include "foundation/globals.h"

namespace {

struct Globals {
    QString applicationName, release, startBuilt;
    bool reportingError = false;
    QString lastOpenTable, indexBeingBuilt;
    std::function<QString()> errorRemark;
    QStringList indexFiles, dataFiles, indexesBuilt;
    QString usersAlias = "M_SECURI";
    int activeUser = 0;
    QString activeRights, password;
    bool columnConfiguration = true;
    bool exportToDbf = true;
    std::vector<int> pickedRecords;
    int pickedRecord = 0;
    std::function<void(const QString&)> infoHolder;
};

Globals globals;

} // namespace

void ResetGlobals() {
    globals = {};
}

void SetUpIdentity() {
    ApplicationNameSet("VU-ROZID");
    AppReleaseSet(QString("%1 Build 2025.04.22").arg(kDataVersion));
    AppStartBuiltSet("Sunday, 17 Apr 2013");
}

QString Ret_Build() {
    return globals.applicationName + ", Release : " + globals.release;
}

QString ErrorFileGet() {
    return "VOError.log";
}

void MainInfoHolderSet(std::function<void(const QString&)> holder) {
    globals.infoHolder = std::move(holder);
}

void MainInfoShow(const QString& text) {
    if (globals.infoHolder)
        globals.infoHolder(text);
}

void MainInfoClear() {
    MainInfoShow(" ");
}

// clang-format off

QString ApplicationNameGet() { return globals.applicationName; }
QString ApplicationNameSet(const QString& name) { return globals.applicationName = name; }

QString AppReleaseGet() { return globals.release; }
QString AppReleaseSet(const QString& release) { return globals.release = release; }

QString AppStartBuiltGet() { return globals.startBuilt; }
QString AppStartBuiltSet(const QString& text) { return globals.startBuilt = text; }

bool GlobalErrorGet() { return globals.reportingError; }
bool GlobalErrorSet(bool reporting) { return globals.reportingError = reporting; }

QString LastOpenDBGet() { return globals.lastOpenTable; }
QString LastOpenDBSet(const QString& path) { return globals.lastOpenTable = path; }

QString ErrorRemarkGet() { return globals.errorRemark ? globals.errorRemark() : QString(); }
QString ErrorRemarkSet(const QString& remark) {
    globals.errorRemark = [remark] { return remark; };
    return remark;
}
void ErrorRemarkSetLater(QString (*remark)()) { globals.errorRemark = remark; }

QString IndexCreatedGet() { return globals.indexBeingBuilt; }
QString IndexCreatedSet(const QString& path) { return globals.indexBeingBuilt = path; }

QStringList IndexesBuiltGet() { return globals.indexesBuilt; }
void IndexBuiltAdd(const QString& path) { globals.indexesBuilt << path; }

QStringList IndexFilesGet() { return globals.indexFiles; }
QStringList IndexFilesSet(const QStringList& base_names) { return globals.indexFiles = base_names; }

QStringList ListDBFilesGet() { return globals.dataFiles; }
QStringList ListDBFilesSet(const QStringList& file_names) { return globals.dataFiles = file_names; }

QString AliasSecuriGet() { return globals.usersAlias; }
QString AliasSecuriSet(const QString& alias) { return globals.usersAlias = alias; }

int UserActiveGet() { return globals.activeUser; }
int UserActiveSet(int id) { return globals.activeUser = id; }

QString ActiveRightsGet() { return globals.activeRights; }
QString ActiveRightsSet(const QString& rights) { return globals.activeRights = rights; }

QString PasswordGet() { return globals.password; }
QString PasswordSet(const QString& password) { return globals.password = password; }

bool IsLVColumnConfiguration() { return globals.columnConfiguration; }
bool IsLVColumnConfigurationSet(bool allowed) { return globals.columnConfiguration = allowed; }

bool IsLVExport2DBF() { return globals.exportToDbf; }
bool IsLVExport2DBFSet(bool allowed) { return globals.exportToDbf = allowed; }

std::vector<int> LVMultiSelectGet() { return globals.pickedRecords; }
std::vector<int> LVMultiSelectSet(const std::vector<int>& records) { return globals.pickedRecords = records; }

int LVSingleSelectGet() { return globals.pickedRecord; }
int LVSingleSelectSet(int record) { return globals.pickedRecord = record; }

// clang-format on
