#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QtEndian>

#include "platform/table/index_damage.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;

constexpr int kRecords = 300;
// The sample table's files. The leaves of its first tag come first among the nodes.
constexpr int kFirstRecord = 161, kFirstMemo = 512;
constexpr int kDirectory = 1024, kFirstTag = 1536, kFirstLeaf = kFirstTag + 3 * 1024;

QByteArray Little(qint32 number) {
    QByteArray bytes(sizeof number, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

/// Reads everything in every order and in both directions.
Status ReadAll(WorkArea& area) {
    for (int order = 0; order <= std::ssize(area.Tags()); ++order) {
        VU_TRY(area.SetOrder(order));
        VU_TRY(area.KeyCount());
        VU_TRY(area.GoTop());
        while (!area.Eof()) {
            for (int field = 1; order == 0 && field <= std::ssize(area.Fields()); ++field)
                VU_TRY(area.Get(field));
            VU_TRY(area.Skip());
        }
        VU_TRY(area.Skip(-2 * kRecords));
        if (order > 0)
            VU_TRY(area.Seek(Must(area.KeyValue()), {.last = true}));
    }
    return {};
}

class DamageTest : public testing::Test {
protected:
    static std::vector<SampleRow> Rows() {
        auto rows = SampleTable::RandomRows(kRecords);
        rows[0] = {1, "first", Date(2024, 1, 1), "memo"};
        return rows;
    }

    DamageTest() {
        for (const QString extension : {"QZ2", "FPT", "CDX"})
            files_[extension] = table_.sandbox.Read("SAMPLE." + extension);
    }

    /// Puts all files back as they were, but for one.
    void Spoil(const QString& extension, const QByteArray& spoilt) {
        disk_.CutPower();
        for (const auto& [other, content] : files_)
            table_.sandbox.Write("SAMPLE." + other, other == extension ? spoilt : content);
    }

    Status OpenAndRead() {
        const auto area = WorkArea::Open(table_.Path());
        VU_TRY(area);
        return ReadAll(**area);
    }

    /// Garbles a file at random and uses the table. Any failure will do, but no crash and no hang.
    void Fuzz(quint32 seed) {
        QRandomGenerator random(seed);
        const QString extension = QStringList{"QZ2", "FPT", "CDX", "CDX", "CDX"}[random.bounded(5)];
        QByteArray bytes = files_[extension];
        for (int count = 1 + random.bounded(4); count > 0; --count)
            Garble(bytes, random);
        if (random.bounded(20) == 0)
            bytes.truncate(random.bounded(bytes.size()));
        Spoil(extension, bytes);

        const auto opened =
            WorkArea::Open(table_.Path(), random.bounded(2) ? SampleTable::kExclusive : OpenOptions());
        if (!opened) {
            EXPECT_EQ(opened.Error().kind, Failure::Damaged) << "seed " << seed;
            return;
        }
        WorkArea& area = **opened;
        std::ignore = ReadAll(area);
        for (int i = 0; i < 20; ++i) {
            std::ignore = random.bounded(3) == 0 ? area.Append() : area.GoTo(random.bounded(kRecords));
            std::ignore = area.LockRecord();
            std::ignore = SampleTable::Put(area, SampleTable::RandomRow(random.generate()));
            std::ignore = area.KeyPosition();
        }
        std::ignore = random.bounded(2) ? area.Pack() : area.CreateTags(SampleTable::Tags());
        std::ignore = ReadAll(area);
    }

    /// Prefers the places that steer a reader: the beginnings of the file and of its pages.
    static void Garble(QByteArray& bytes, QRandomGenerator& random) {
        const int size = static_cast<int>(bytes.size());
        const auto page = [&] { return random.bounded(size / 512) * 512; };
        const int places[] = {random.bounded(size), random.bounded(kFirstRecord),
                              page() + random.bounded(32)};
        const int at = std::min(places[random.bounded(3)], size - 4);
        switch (random.bounded(5)) {
            case 0: bytes[at] = static_cast<char>(bytes[at] ^ 1 << random.bounded(8)); break;
            case 1: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 2:
                qToLittleEndian<qint32>(random.bounded(2) ? page() : random.bounded(-1, 1), &bytes[at & ~3]);
                break;
            case 3: qToBigEndian<qint32>(page(), &bytes[at & ~3]); break;
            default: bytes.replace(page(), 512, bytes.mid(page(), 512));
        }
    }

    FaultyDisk disk_; // spares the real syncs
    SampleTable table_{Rows()};
    std::map<QString, QByteArray> files_;
};

TEST_F(DamageTest, ATruncatedFileIsDamaged) {
    for (const auto& [extension, content] : files_) {
        for (const qsizetype size : {0LL, 20LL, 100LL, 515LL, content.size() / 2, content.size() - 70}) {
            Spoil(extension, content.left(size));
            EXPECT_EQ(FailureKind(OpenAndRead()), Failure::Damaged) << extension << " cut to " << size;
        }
    }
}

TEST_F(DamageTest, AGarbledFileIsDamaged) {
    const int root = qFromLittleEndian<qint32>(&files_["CDX"][kFirstTag]);
    const struct {
        const char *what, *extension;
        int offset;
        QByteArray bytes;
    } cases[] = {
        {"signature", "QZ2", 0, "P"},
        {"huge count", "QZ2", 4, "\xFF\xFF\xFF\xFF"},
        {"one record too many", "QZ2", 4, Little(kRecords + 1)},
        // The next append would write over the records past the count.
        {"more records than an append leaves uncounted", "QZ2", 4, Little(kRecords - kLargestAppend - 1)},
        {"no record counted", "QZ2", 4, Little(0)},
        {"no header length", "QZ2", 8, QByteArray(2, '\0')},
        {"huge header length", "QZ2", 8, "\xFF\xFF"},
        {"record length", "QZ2", 10, "\x01"},
        {"field type", "QZ2", 32 + 11, "?"},
        {"field length", "QZ2", 32 + 16, "\xF0"},
        {"end of fields", "QZ2", kFirstRecord - 1, "x"},
        {"number", "QZ2", kFirstRecord + 1, "1x"},
        {"date", "QZ2", kFirstRecord + 69, "20-4"},
        {"memo pointer", "QZ2", kFirstRecord + 77, "9999999999"},
        {"block size", "FPT", 6, QByteArray(2, '\0')},
        {"memo kind", "FPT", kFirstMemo, "x"},
        {"huge memo", "FPT", kFirstMemo + 4, "\xFF\xFF\xFF\xF0"},
        {"directory pointer", "CDX", 0, Little(1 << 30)},
        {"kind of index", "CDX", 14, "\x01"},
        {"directory", "CDX", kDirectory + 2, "\xFF\x7F"},
        {"root pointer", "CDX", kFirstTag, Little(root + 1)},
        {"root is a leaf", "CDX", kFirstTag, Little(kFirstLeaf)},
        {"key length", "CDX", kFirstTag + 12, "\x09"},
        {"key text", "CDX", kFirstTag + 512, "(("},
        {"root is its own child", "CDX", root + 24, Little(qbswap(root))},
        {"leaves in a ring", "CDX", kFirstLeaf + 512 + 8, Little(kFirstLeaf)},
        {"count of keys", "CDX", kFirstLeaf + 2, "\xFF\xFF"},
        {"slot format", "CDX", kFirstLeaf + 20, "\xFF\xFF\xFF\xFF"},
        {"record number", "CDX", kFirstLeaf + 24, "\xFF\xFF"},
        {"keys out of order", "CDX", kFirstLeaf + 504, QByteArray(8, '\xFF')},
    };
    ASSERT_OK(OpenAndRead());
    for (const auto& [what, extension, offset, bytes] : cases) {
        Spoil(extension, QByteArray(files_[extension]).replace(offset, bytes.size(), bytes));
        const Status read = OpenAndRead();
        ASSERT_EQ(FailureKind(read), Failure::Damaged) << what;
        EXPECT_EQ(IsIndexDamage(read.Error()), extension == QString("CDX")) << what;
    }
}

// So many a stopped append can leave past the count: they do not count, and the next append takes their
// place.
TEST_F(DamageTest, TheRecordsOfAStoppedAppendPastTheCountAreNoDamage) {
    Spoil("QZ2", QByteArray(files_["QZ2"]).replace(4, 4, Little(kRecords - kLargestAppend)));
    const auto area = WorkArea::Open(table_.Path(), SampleTable::kExclusive);
    ASSERT_OK(area);
    EXPECT_EQ(Must((*area)->LastRecord()), kRecords - kLargestAppend);
}

TEST_F(DamageTest, TheDimensionsOfADamagedTableCanStillBeRead) {
    Spoil("QZ2", files_["QZ2"].left(1000));
    EXPECT_THAT(Must(ReadDimensions(table_.Path())), testing::FieldsAre(kRecords, kFirstRecord, 87));
}

TEST_F(DamageTest, ShortFuzz) {
    for (quint32 seed = 0; seed < 100; ++seed)
        Fuzz(seed);
}

// Run by hand under the sanitizers; see docs/file-formats.md.
TEST_F(DamageTest, DISABLED_LongFuzz) {
    const quint32 first = QRandomGenerator::system()->generate();
    std::cout << "seeds from " << first << std::endl;
    quint32 seed = first;
    for (const QDeadlineTimer end(std::chrono::minutes(3)); !end.hasExpired() && !HasFailure();)
        Fuzz(seed++);
    std::cout << seed - first << " files tried" << std::endl;
}

} // namespace
