#pragma once

#include "platform/runtime/expression.h"
#include "platform/table/cdx_node.h"
#include "platform/table/dbf_file.h"

namespace table {

/// A tag's key and condition, compiled: it turns records into entries.
class TagKeys {
public:
    /// Invalid when a text does not compile or the key is no text, number or date. A text key is as long
    /// as it is for a blank record. The layout must outlive the result.
    static Result<TagKeys> Compile(const Tag& tag, const RecordLayout& layout);

    const Tag& Definition() const { return tag_; }
    const KeyFormat& Format() const { return format_; }
    Value::Type Type() const { return key_.Type(); }

    bool Includes(std::string_view record) const;
    Value KeyOf(std::string_view record) const;
    /// Appends the record's entry, whether the tag includes it or not.
    void AppendEntry(std::string& entries, std::string_view record, RecNo number) const;
    std::string EntryOf(std::string_view record, RecNo number) const;

private:
    /// The record that the expressions read.
    using Subject = std::shared_ptr<std::string_view>;

    TagKeys(Tag tag, Subject subject, Expression key)
        : tag_(std::move(tag)), subject_(std::move(subject)), key_(std::move(key)) {}

    Tag tag_;
    Subject subject_;
    Expression key_;
    std::optional<Expression> condition_;
    KeyFormat format_;
};

/// A value as keys hold it, a text without padding. Nothing for a text outside the code page.
std::optional<std::string> EncodeKey(const Value& value);

/// The entries of each tag in record order, from one pass over the table.
Result<std::vector<std::string>> CollectEntries(DbfFile& table, std::span<const TagKeys> tags,
                                                const Progress& progress = {});

} // namespace table
