#include "data/users.h"

#include "data/stamp.h"
#include "data/table_access.h"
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

QString GetUserEx(int id, UserField field, bool hash_when_missing) {
    if (id == kSystemUser)
        return kSystemName;
    const Area users = AliasSecuriGet();
    if (!users.IsOpen())
        return "User ID: " + QString::number(id);

    const DeletedShown deleted_too;
    const PositionGuard guard(users, HasTag(users, "ID_ALL") ? "ID_ALL" : "ID");
    if (VOSeek(users, id))
        return NameOfCurrentUser(users, field);
    return hash_when_missing ? "###" : "...";
}

QString GetUser(const Area& area, const QString& id_field, UserField field, bool hash_when_missing) {
    const int id = area.Alias().isEmpty() ? Val(id_field).ToInt() : area.Int(id_field);
    return GetUserEx(id, field, hash_when_missing);
}

QString GetUserActive() {
    return GetUserEx(UserActiveGet());
}

std::vector<NamedID> List_User(bool with_system, bool with_deleted, bool dashes) {
    std::vector<NamedID> list;
    if (with_system)
        list.push_back({kSystemName, kSystemUser});
    list.push_back({dashes ? "---" : "###", 0});

    const Area users = AliasSecuriGet();
    if (!users.IsOpen())
        return list;
    const DeletedShown deleted_too;
    const PositionGuard guard(users, "ID");
    ForEachRecord(users, [&] {
        if (with_deleted || !users->IsDeleted())
            list.push_back({VOFieldGet(users, "USER").AsText(), users.Int("ID")});
    });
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
