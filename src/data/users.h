#pragma once

#include "data/area.h"

/// The user ID in the stamps of records that the program writes by itself.
inline constexpr int kSystemUser = -1;

enum class UserField {
    User,    ///< the login name
    Pemilik, ///< the owner: the person's name
};

/// The name of a user, deleted or not. An unknown ID gives "###", or "..." without `hash_when_missing`.
/// The users table keeps its order and position. Kept out by another computer's latch, it asks as SeekOrAsk
/// does, `if_not` saying what No leaves, and gives the refusal on No, never "###" or "...": the caller stops
/// its step. `if_not` empty tries once, asking nothing, and gives the refusal.
Result<QString> GetUserExOrAsk(int id, const QString& if_not, UserField field = UserField::User,
                               bool hash_when_missing = true);
/// The name of the logged-in user, likewise.
Result<QString> GetUserActiveOrAsk(const QString& if_not);

/// One choice of a pick list.
struct NamedID {
    QString name;
    int id;

    bool operator==(const NamedID&) const = default;
};

/// "System" if asked for, then "---" or "###" for the ID 0, then the users by ID, their names untrimmed.
/// Kept out by another computer's latch, it asks as SeekOrAsk does; No gives the refusal, never fewer users.
Result<std::vector<NamedID>> List_User(bool with_system, bool with_deleted, bool dashes,
                                       const QString& if_not);

/// Stamps the current record as created, or else as changed, now. The caller holds the lock, and commits.
bool UpdateSecInfo(const Area& area, bool is_new);
bool UpdateSecInfo2(const Area& area, bool is_new, int user);
