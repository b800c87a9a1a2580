#include "data/users.h"

#include "data/records.h"
#include "data/stamp.h"
#include "data/table_access.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"

namespace {

const QString kSystemName = "System";

bool HasTag(const Area& area, const QString& name) {
    return std::ranges::any_of(area->Tags(), [&](const table::Tag& tag) { return tag.name == name; });
}

QString NameOfCurrentUser(const Area& users, UserField field) {
    switch (field) {
        case UserField::User: return AllTrim(users.Text("USER"));
        case UserField::Pemilik: return AllTrim(users.Text("PEMILIK"));
    }
    return "### Error the value of the variable 'symRetType' in Get_Securi() FUNCTION ###";
}

} // namespace

Result<QString> GetUserExOrAsk(int id, const QString& if_not, UserField field, bool hash_when_missing) {
    if (id == kSystemUser)
        return kSystemName;
    const Area users = AliasSecuriGet();
    if (!users.IsOpen())
        return "User ID: " + QString::number(id);

    const DeletedShown deleted_too;
    const int order = users->Order();
    PositionGuard guard(users, HasTag(users, "ID_ALL") ? "ID_ALL" : "ID");
    const Result<bool> found = SeekOrAsk(users, id, if_not);
    if (!found) {
        // A refused seek has not moved, and a return to where it stands would be one more read to ask about.
        guard.Release();
        VOSetOrder(users, order);
        return found.Error();
    }
    if (*found)
        return NameOfCurrentUser(users, field);
    return QString(hash_when_missing ? "###" : "...");
}

Result<QString> GetUserActiveOrAsk(const QString& if_not) {
    return GetUserExOrAsk(UserActiveGet(), if_not);
}

Result<std::vector<NamedID>> List_User(bool with_system, bool with_deleted, bool dashes,
                                       const QString& if_not) {
    std::vector<NamedID> list;
    if (with_system)
        list.push_back({kSystemName, kSystemUser});
    list.push_back({dashes ? "---" : "###", 0});

    const Area users = AliasSecuriGet();
    if (!users.IsOpen())
        return list;
    const DeletedShown deleted_too;
    const PositionGuard guard(users, "ID");
    VU_TRY(GoTopOrAsk(users, if_not));
    while (!users->Eof()) {
        if (with_deleted || !users->IsDeleted())
            list.push_back({VOFieldGet(users, "USER").AsText(), users.Int("ID")});
        VU_TRY(SkipOrAsk(users, if_not));
    }
    return list;
}

bool UpdateSecInfo(const Area& area, bool is_new) {
    return UpdateSecInfo2(area, is_new, UserActiveGet());
}

bool UpdateSecInfo2(const Area& area, bool is_new, int user) {
    const Stamp stamp{is_new ? Stamp::kCreated : Stamp::kChanged, user, sys::Today(), sys::Time()};
    stamp.Put(area, /*must_exist=*/true);
    return true;
}
