#pragma once

#include "currency/currencies.h"
#include "data/db_kontro.h"
#include "tests/data/support/office.h"

/// An office with today's rates for USD, SGD, KRW and JPY, which is quoted for 100.
class RatedOfficeTest : public OfficeTest {
protected:
    RatedOfficeTest() {
        AddRate(kUSD, 15000, 15200);
        AddRate(kSGD, 11500, 11700);
        AddRate(kKRW, 11, 12);
        AddRate(kJPY, 10200, 10500);
        DBMaUang yen = CurrencyByID(kJPY);
        yen.dwUnit = 100;
        SaveCurrency(nullptr, yen);
    }

    const Date today = DBKontroGet().dAktif;
};
