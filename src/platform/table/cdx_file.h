#pragma once

#include "platform/table/cdx_catalogue.h"
#include "platform/table/cdx_tree.h"

namespace table {

/// A compound index file. It names the version of the table that it agrees with, and is built anew
/// whenever the table has another. Except for Open, its user holds the table's latch.
class CdxFile {
public:
    static QString PathFor(const QString& table_path);
    /// `entries` are those that CollectEntries gives for the tags. The file appears with all the
    /// definitions at once, so if this is stopped later, the next opener finishes it.
    static Result<std::unique_ptr<CdxFile>> Create(const QString& path, sys::OpenMode mode, DbfFile& table,
                                                   std::span<const TagKeys> tags,
                                                   std::vector<std::string> entries);
    /// The tags are unknown until Follow.
    static Result<std::unique_ptr<CdxFile>> Open(const QString& path, sys::OpenMode mode, DbfFile& table);

    const QString& Path() const { return file_->Path(); }
    const std::vector<TagKeys>& Tags() const { return catalogue_.tags; }
    CdxTree Tree(int tag) { return {pages_, catalogue_.roots[tag], catalogue_.tags[tag].Format()}; }
    qint64 Misses() const { return pages_.Misses(); }

    /// Reads what others have done to the file, and rebuilds it if it does not agree with the table.
    Status Follow();

    // A change is BeginChange, the change of the table, Update or AddTags, and EndChange. Wherever that
    // is broken off, the file either agrees with the table or does not claim to.

    Status BeginChange();
    /// `before` is empty for a new record.
    Status Update(RecNo number, std::string_view before, std::string_view after);
    Status AddTags(std::span<const TagKeys> tags, std::vector<std::string> entries);
    Status EndChange();

    bool WasChanged() const { return changed_; }
    /// Puts the file on the disk and says so in its header. The table must be there already.
    Status Settle();

private:
    enum class Mark : quint32 {
        Clean,     ///< all of it is on the disk
        Announced, ///< as Unsynced, but the disk may still say Clean
        Unsynced,  ///< right for as long as someone keeps it open; a power cut may tear it
        Stale,     ///< only the definitions count
    };

    struct Header {
        Page directory = 0;
        quint32 edition = 0; ///< changes with the catalogue
        CdxPages::Space space;
        Mark mark = Mark::Stale;
        Version version;
    };

    CdxFile(std::unique_ptr<sys::File> file, bool writable, DbfFile& table)
        : file_(std::move(file)), writable_(writable), table_(table), pages_(*file_) {}

    static std::string Encode(const Header& header);
    Status ReadHeader();
    Status WriteHeader(Mark mark);
    bool Agrees() const { return header_.mark != Mark::Stale && header_.version == table_.Current(); }
    Status Join();
    Status ReadCatalogue();
    Status MoveCatalogue(Catalogue catalogue, Page page);
    Status Build(int tag, std::string entries);
    Status Rebuild();

    std::unique_ptr<sys::File> file_;
    bool writable_;
    DbfFile& table_;
    CdxPages pages_;
    Header header_;
    Catalogue catalogue_;
    std::optional<quint32> catalogue_edition_;
    bool changed_ = false;
};

} // namespace table
