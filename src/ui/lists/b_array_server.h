#pragma once

#include "platform/gui/array_server.h"

/// The program's records in memory for a grid:
///
///     BArrayServer rates{{{"KODE", Value::Type::Text, 3}, {"BELI", Value::Type::Number, 11, 4}}};
class BArrayServer : public gui::ArrayServer {
public:
    using ArrayServer::ArrayServer;

    /// "999,999,999,999.99" for a number of length 15 with 2 decimals; empty for other types.
    QString FieldPictureEx(int position) const;
    /// The same by name or position. A field that does not exist ends the program.
    QString FieldPicture(const Value& field) const;
};
