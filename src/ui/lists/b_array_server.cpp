#include "ui/lists/b_array_server.h"

#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/numbers.h"
#include "foundation/quit.h"

QString BArrayServer::FieldPictureEx(int position) const {
    const gui::ServerField& field = Field(position);
    return field.type == Value::Type::Number ? NumberPicture(field.length, field.decimals) : QString();
}

QString BArrayServer::FieldPicture(const Value& field) const {
    const int position = field.IsNumber() ? field.AsInt() : FieldPos(field.ToText());
    if (position < 1 || position > std::ssize(Fields())) {
        BoxError(nullptr, "[FieldPicture] Missing Field: \"" + field.ToText() + CallStack(1));
        VOQuit();
    }
    return FieldPictureEx(position);
}
