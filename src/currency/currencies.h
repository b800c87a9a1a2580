#pragma once

#include <vector>

#include "data/db_mauang.h"

class QObject;

// The list of currencies. Everything here leaves the order and the position of M_MAUANG as they were.

/// In the place of the code of a currency that does not exist.
inline const QString kNoCurrencyCode = "###";

/// The currency with this ID, or a blank one with the ID 0.
DBMaUang CurrencyByID(int id);
/// The same, where the caller can stop its step: see SeekOrAsk. A refusal is never a blank currency.
Result<DBMaUang> CurrencyByIDOrAsk(int id, const QString& if_not);
/// The code, without trailing blanks; kNoCurrencyCode when there is no such currency.
QString Return_MaUang(int id);
/// The code of the base (dasar) currency.
QString Return_MUDasar();
/// By code. Kept out by another computer's latch, it asks as SeekOrAsk does, and No gives the refusal, never
/// fewer currencies.
Result<std::vector<DBMaUang>> AllCurrenciesOrAsk(bool with_base, const QString& if_not);
/// The currency by code, whatever its case, as CurrencyByIDOrAsk.
Result<DBMaUang> Return_DBMaUangEx(const QString& code, const QString& if_not);
/// Return_MaUang where the caller can stop its step, as CurrencyByIDOrAsk: a refusal is never
/// kNoCurrencyCode.
Result<QString> CodeOrAsk(int id, const QString& if_not);

/// What keeps the currency from being stored, in the user's language; empty when nothing does. The refusal
/// where the user would not wait for another computer's latch on the currencies, asked as SeekOrAsk does.
Result<QString> CurrencyFault(const DBMaUang& currency, const QString& if_not);
/// Changes the currency or, with the ID 0, adds it. Gives its ID, or 0 after a box that says why not.
int SaveCurrency(QObject* owner, const DBMaUang& currency);
/// Deletes the currency with all its rates, or nothing, after a box that says why.
bool DeleteCurrency(QObject* owner, int id);
