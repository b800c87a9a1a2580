#pragma once

#include <span>

#include "data/area.h"
#include "foundation/language.h"
#include "foundation/rights.h"

/// The first user. It cannot be deleted and never loses the right to the user profiles.
inline constexpr int kAdministratorID = 1;
inline constexpr int kPasswordLength = 10;

/// What a user's SECURI field holds, scrambled: four letters, the password filled up with "#", the rights.
struct Credentials {
    QString salt;     ///< the four random capital letters
    QString password; ///< without its fill, so one that ends in "#" equals the same without
    QString rights;   ///< one flag for each Right

    /// New letters and the default password. Whoever stores these sets PASSRESET too.
    static Credentials Temporary(const QString& rights);
    static Credentials FromStored(QByteArrayView securi);
    /// Of the current record.
    static Credentials Of(const Area& users);

    /// For VOFieldPutBytes; usually different at each call. Missing flags are written as refusals.
    QByteArray Stored() const;
    /// Letter case counts.
    bool Accepts(const QString& typed) const;
};

/// How the user editor offers a right.
struct RightOption {
    Right right;
    QString name; ///< of its check box
    Bilingual caption;
    bool inverted = false; ///< a tick refuses it
};

/// In the order of the rights string.
std::span<const RightOption> RightOptions();

/// The state of one of the user editor's check boxes.
struct RightChoice {
    QString name;
    int position; ///< in the rights string, from 1
    bool checked;
};

/// `rights` with the box's flag at its position, or at the end of a string too short for that. A box
/// without a position is reported by name.
QString AddSecurity(const QString& rights, const RightChoice& box, bool inverted = false);
/// The same for a number of `width` digits, filled up with zeros.
QString AddSecurityEx(const QString& rights, int number, int position, int width);

/// Whether the logged-in user may see only his own records.
bool IsShowOnlyUser();
/// Whether he may see the current record: a user limited to his own must have created it, and no one else
/// may have been the last to change it.
bool VOCheckUserProtect(const Area& area);
