#pragma once

#include <QStringList>
#include <vector>

#include "platform/table/structure.h"

/// One tag. The table engine compiles its texts for each work area that uses it.
struct IndexOrder {
    QString cOrder;
    QString cKey;
    QString cFor = {}; ///< empty: every record
    bool lDescend = false;

    void Key(const QString& text) { cKey = text; }
    void ForCond(const QString& text) { cFor = text; }
    table::Tag ToTag() const { return {cOrder, cKey, cFor, lDescend}; }
};

using IndexOrders = std::vector<IndexOrder>;

/// The tags of each indexed table, in the order of their creation.
struct DBIndex {
    static IndexOrders Index_M_Securi();
    static IndexOrders Index_M_KursMa();
    static IndexOrders Index_M_MaUang();
    static IndexOrders Index_M_Transa();
    static IndexOrders Index_M_TranEx();
    static IndexOrders Index_M_TotTra();
    static IndexOrders Index_M_KasAwl();
    static IndexOrders Index_M_Pelang();

    /// By alias, in any case. None for a table without an index file.
    static IndexOrders For(const QString& alias);
};

/// The aliases of the indexed tables, in the order in which they are handled. Also makes them known to the
/// error handler, which deletes their index files after damage.
QStringList Indexes_Files();

/// One index file to build.
class IndexFile {
public:
    struct Cond {
        QString condition;
        bool descending = false;
    };

    /// The index file's name; ".cdx" is added to one without a dot.
    const QString& File() const { return file_; }
    void File(const QString& name);
    /// The table file's name; ".dbf" is added to one without a dot.
    const QString& FileDB() const { return file_db_; }
    void FileDB(const QString& name);
    QString Alias() const { return file_db_.section(u'.', 0, 0); }
    /// The folder of both.
    const QString& Path() const { return path_; }
    void Path(const QString& folder) { path_ = folder; }
    const IndexOrders& Order() const { return order_; }
    void Order(IndexOrders orders) { order_ = std::move(orders); }
    /// For orders given by name and key alone: the condition and direction of each, by position.
    const std::vector<Cond>& Conds() const { return conds_; }
    void Conds(std::vector<Cond> conds) { conds_ = std::move(conds); }

    bool IsMustCreate() const;

private:
    QString file_, file_db_, path_;
    IndexOrders order_;
    std::vector<Cond> conds_;
};
