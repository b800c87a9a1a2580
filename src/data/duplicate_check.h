#pragma once

#include "data/area.h"

class QObject;

/// Gathers a form's complaints, to show them together.
class MessageCollector {
public:
    virtual ~MessageCollector() = default;
    /// Adds the text if `failed`, and returns `failed`. `control` may be null.
    virtual bool AddMessage(const QString& text, bool failed, QObject* control) = 0;
};

/// Whether a record other than `skip_record` holds the key in the order `tag`, so that a save must not go on.
/// A text key is put in upper case and, unless `length` is 0, trimmed and padded to that; a longer one is
/// refused. The clash goes to the collector if there is one, else it is shown and `focus` gets the focus.
/// Without `check` the answer is false. Order and position stay. Where another computer's latch keeps the
/// seek out, the user is asked as SeekOrAsk does; No gives true with nothing more said or collected, and
/// LatchRefusalsAnswered tells it from a clash.
bool VOCheckFound(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                  const QString& tag, const Value& key, table::RecNo skip_record, int length,
                  const QString& message, QObject* focus = nullptr);
/// Skips the current record, unless the one being saved is new.
bool VOCheckFoundEx(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                    const QString& tag, const Value& key, bool is_new, int length, const QString& message,
                    QObject* focus = nullptr);
/// With `ask` and no collector the user may allow the clash; the question then shows the expression
/// `extra`, evaluated on the record found, and `asked` tells that it was put.
bool VOCheckFound3(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                   const QString& tag, const Value& key, table::RecNo skip_record, int length,
                   const QString& message, QObject* focus, bool ask, const QString& extra,
                   bool* asked = nullptr);
