#include "platform/table/cdx_catalogue.h"

#include <algorithm>

#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"

namespace table {
namespace {

// A tag's header; the file's own is that of its directory. See docs/file-formats.md.
constexpr int kKeyLengthAt = 12, kOptionsAt = 14, kSignatureAt = 15;
constexpr int kDescendingAt = 502, kConditionStartAt = 504, kConditionSizeAt = 506, kKeySizeAt = 510;
constexpr int kTextsAt = 512;
constexpr int kHasCondition = 0x08, kCompact = 0x20, kCompound = 0x40, kIsDirectory = 0x80;

/// The directory is a leaf whose keys are the tags' names and whose record numbers are their headers.
constexpr KeyFormat kDirectoryFormat{.length = 10};
constexpr size_t kMaxTags = 32; // so many always fit on its one page

/// Key and condition, each ended by a zero byte. Nothing when a header cannot hold them.
std::optional<QByteArray> EncodeTexts(const Tag& tag) {
    auto texts = cp850::Encode(QString(tag.key + QChar() + tag.condition + QChar()));
    if (texts && (texts->size() > kPageSize || texts->count('\0') != 2))
        return {};
    return texts;
}

std::string EncodeHeader(const Tag& tag, Page root, int key_length, int options) {
    std::string header(CdxPages::kHeaderSize, '\0');
    qToLittleEndian<Page>(root, header.data());
    qToLittleEndian<quint16>(key_length, &header[kKeyLengthAt]);
    header[kOptionsAt] = static_cast<char>(options | kCompact | kCompound);
    header[kSignatureAt] = 1;
    header[kDescendingAt] = tag.descending;
    qToLittleEndian<quint16>(tag.key.size() + 1, &header[kConditionStartAt]);
    qToLittleEndian<quint16>(tag.condition.size() + 1, &header[kConditionSizeAt]);
    qToLittleEndian<quint16>(tag.key.size() + 1, &header[kKeySizeAt]);
    std::ranges::copy(EncodeTexts(tag).value(), &header[kTextsAt]);
    return header;
}

Result<TagKeys> DecodeHeader(const std::string& header, const QString& name, const RecordLayout& layout) {
    const QStringList texts = cp850::Decode(header.substr(kTextsAt)).split(QChar());
    if (texts.size() < 3 || !(header[kOptionsAt] & kCompact))
        return Failure{Failure::Damaged, "tag " + name + " has no header"};
    auto tag = TagKeys::Compile({name, texts[0], texts[1], header[kDescendingAt] != 0}, layout);
    if (tag && tag->Format().length != qFromLittleEndian<quint16>(&header[kKeyLengthAt]))
        return Failure{Failure::Damaged, "the keys of tag " + name + " do not fit the table"};
    return tag;
}

} // namespace

std::string Catalogue::FileHeader(Page directory) {
    return EncodeHeader({}, directory, kDirectoryFormat.length, kIsDirectory);
}

Result<Catalogue> Catalogue::Read(const sys::File& file, Page directory, const RecordLayout& layout) {
    std::string bytes(kPageSize, '\0');
    VU_TRY(ReadExactly(file, directory, bytes));
    const auto node = Node::Decode(bytes, kDirectoryFormat);
    if (!node || !node->isLeaf || !node->isRoot || node->Count() == 0 || node->Count() > int{kMaxTags})
        return Damaged(file.Path(), "it has no directory of tags");
    std::map<Page, QString> names;
    for (int i = 0; i < node->Count(); ++i) {
        const std::string_view name = node->At(i).substr(0, kDirectoryFormat.length);
        names[kDirectoryFormat.RecordOf(node->At(i))] = RTrim(cp850::Decode(name));
    }

    Catalogue catalogue{.directory = directory};
    bytes.resize(CdxPages::kHeaderSize);
    for (const auto& [header, name] : names) {
        VU_TRY(ReadExactly(file, header, bytes));
        const auto tag = DecodeHeader(bytes, name, layout);
        const auto index = tag ? catalogue.Define(*tag) : tag.Error();
        if (!index)
            return Damaged(file.Path(), index.Error().text);
        catalogue.headers[*index] = header;
        catalogue.roots[*index] = qFromLittleEndian<Page>(bytes.data());
    }
    if (std::ssize(catalogue.tags) != node->Count())
        return Damaged(file.Path(), "its directory names a tag twice");
    return catalogue;
}

Result<int> Catalogue::Define(const TagKeys& tag) {
    const QString& name = tag.Definition().name;
    if (name.isEmpty() || name.size() > kDirectoryFormat.length || name.contains(' ') ||
        !cp850::CanHold(name))
        return Failure{Failure::Invalid, "\"" + name + "\" cannot be the name of a tag"};
    if (!EncodeTexts(tag.Definition()))
        return Failure{Failure::Invalid, "Tag " + name + ": an index file cannot hold these texts"};
    for (int i = 0; i < std::ssize(tags); ++i) {
        if (name.compare(tags[i].Definition().name, Qt::CaseInsensitive) == 0) {
            tags[i] = tag;
            return i;
        }
    }
    if (tags.size() == kMaxTags)
        return Failure{Failure::Invalid, QString("An index file holds up to %1 tags").arg(kMaxTags)};
    tags.push_back(tag);
    headers.push_back(0);
    roots.push_back(0);
    return static_cast<int>(tags.size() - 1);
}

std::string Catalogue::EncodeAt(Page page) {
    directory = page;
    Node names{.format = kDirectoryFormat, .isRoot = true};
    std::string tag_headers;
    for (size_t i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i].Definition();
        headers[i] = directory + kPageSize + tag_headers.size();
        tag_headers +=
            EncodeHeader(tag, roots[i], tags[i].Format().length, tag.condition.isEmpty() ? 0 : kHasCondition);
        std::string entry = cp850::Encode(tag.name).value().toStdString();
        entry.resize(kDirectoryFormat.EntrySize(), kDirectoryFormat.padding);
        kDirectoryFormat.SetRecord(entry.data(), headers[i]);
        names.Insert(names.LowerBound(entry), entry);
    }
    std::string bytes;
    names.EncodeTo(bytes);
    return bytes + tag_headers;
}

} // namespace table
