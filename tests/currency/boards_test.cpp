#include "currency/boards.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include "currency/jpeg_show.h"
#include "currency/rate_board.h"
#include "platform/system/files.h"
#include "tests/currency/support/rated_office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/input_filter.h"

namespace {

class BoardsTest : public RatedOfficeTest {
protected:
    static QStringList Rows() {
        QStringList rows;
        for (int number = 1; number <= KursBoardGet().LastRec(); ++number) {
            const gui::ServerRow row = KursBoardGet().Row(number);
            rows << row["KODE"].AsText() + " " + row["KURS_JUAL"].AsNumber().Trimmed().ToString();
        }
        return rows;
    }

    WindowDriver driver;
};

TEST_F(BoardsTest, TheBoardFollowsTheRatesOfTheTransactionDate) {
    AddRate(kEUR, 16000, 16500, today - 3);
    AddRate(kMYR, 3300, 3400, today + 1);
    KursBoardGet().LoadData();
    EXPECT_EQ(Rows(), QStringList({"EUR 16500", "JPY 10500", "KRW 12", "SGD 11700", "USD 15200"}));

    WinKursBoard board(nullptr);
    board.ShowOn(*board.screen());
    EXPECT_EQ(board.geometry(), board.screen()->geometry());
    DBKontroGet().dAktif = today - 1;
    KursBoardGet().LoadData();
    EXPECT_EQ(Rows(), QStringList{"EUR 16500"});
    EXPECT_EQ(board.oDCInfoTanggal.text(), "THURSDAY, 14 MARCH 2024");

    EXPECT_FALSE(board.RequestClose());
    board.lForcedClose = true;
    board.EndDialog();
    EXPECT_TRUE(board.IsClosed());
}

TEST_F(BoardsTest, AKeyEndsTheIdleBoardAndDoesNothingElse) {
    DialogWindow counter(nullptr, {"Counter", 200, 100});
    auto& field = counter.Add<SingleLineEdit>({"Field", {0, 0, 80, 14}});
    driver.Open(counter);
    for (const Qt::Key key : {Qt::Key_7, Qt::Key_Escape}) {
        driver.WhenOpens<WinStartBoard>([&](WinStartBoard& board) {
            EXPECT_EQ(InputFilter::Instance().beforeDispatchWindow, &board);
            driver.Press(key);
        });
        WinStartBoard(&counter).Show();
    }
    EXPECT_FALSE(InputFilter::Instance().beforeDispatchWindow);
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(counter.IsClosed());
}

TEST_F(BoardsTest, TheMouseEndsTheIdleBoardButNotAsItAppears) {
    WinStartBoard board(nullptr);
    board.Init();
    const QEvent move(QEvent::MouseMove);
    board.ExecBeforeDispatch(move);
    EXPECT_FALSE(board.IsClosed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !board.ExecBeforeDispatch(move) && board.IsClosed(); }));
}

TEST_F(BoardsTest, SlidesGoByNumberAndADamagedOneLeavesTheBackground) {
    const QString prefix = sys::JoinPath(sys::ProgramFolder(), "picture");
    for (const int number : {2, 10}) {
        QImage picture(number, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(prefix + QString::number(number) + ".JPG", "JPEG"));
    }
    ASSERT_OK(sys::ReplaceFile(prefix + "3.jpg", "not a picture"));

    BitmapJpegSlideShow slides(nullptr);
    slides.Background(Qt::blue);
    slides.Path(prefix);
    for (const int width : {2, 0, 10, 2}) {
        EXPECT_EQ(slides.Picture().width(), width);
        EXPECT_EQ(slides.grab().toImage().pixelColor(slides.rect().center()), width ? Qt::white : Qt::blue);
        slides.NextPicture();
    }
    slides.Path(prefix + "s");
    EXPECT_TRUE(slides.Picture().isNull());
}

} // namespace
