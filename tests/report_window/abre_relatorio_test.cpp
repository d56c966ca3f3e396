// The modal opening's clock check, on the server's real clock with the
// workstation's reading set relative to it.
#include "../shell/shell_fixture.h"
#include "abre_relatorio.h"
#include "funcoes_banco.h"
#include "modal.h"
#include "r_demonstrativo_resultado_venda_novo.h"
#include "relogio.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Fixture for the clock check: one shell database serves the whole suite, and the clock readers
// are cleared after each test.
class AberturaRelatorio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { base = new ShellDatabase("shellabertura"); }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }
    // Handing DefineRelogios an empty list after each test keeps the readers set by
    // estacaoAdiantada out of the next test.
    void TearDown() override { DefineRelogios({}); }

    // The workstation reads `segundos` after the server's reading of the same call.
    void estacaoAdiantada(qint64 segundos) {
        // Cleared here, so the workstation reader's check fails unless the server reader has run
        // since this setup.
        leituraServidor = {};
        // The first reader stores the server's real time and returns it; the second returns that
        // reading shifted by segundos, so 10800 puts the workstation three hours ahead.
        DefineRelogios({[this] { return leituraServidor = DataHoraServidor(); },
                        [this, segundos] {
                            EXPECT_TRUE(leituraServidor.isValid()) << "server read first";
                            return leituraServidor.addSecs(segundos);
                        }});
    }

    static ShellDatabase* base;
    QDateTime leituraServidor;
};
ShellDatabase* AberturaRelatorio::base = nullptr;

TEST_F(AberturaRelatorio, ModalOpensWithinThreeHoursEitherWayAndWarnsBeyond) {
    // Both bounds count as agreeing: ±10800 s opens the modal, while ±10801 s and a full day
    // (86400 s) only warn.
    constexpr qint64 tresHoras = 3 * 3600;
    const struct {
        qint64 diferenca;
        bool abre;
    } casos[] = {
        {tresHoras, true},      {-tresHoras, true},      {0, true},
        {tresHoras + 1, false}, {-tresHoras - 1, false}, {86400, false},
    };
    for (const auto& c : casos) {
        estacaoAdiantada(c.diferenca);
        // New hooks for each case, so the modal and message counts start at zero every time.
        app::ScopedModalHooks hooks;
        QStringList mostradas;
        // Closing the modal as soon as it shows lets AbreRelatorio return.
        hooks.onModal = [&](QWidget& w) {
            mostradas << w.objectName();
            w.close();
        };
        AbreRelatorio(true);

        EXPECT_EQ(mostradas.size(), c.abre ? 1 : 0) << c.diferenca;
        // ASSERT rather than EXPECT, because asked[0] is read just below.
        ASSERT_EQ(hooks.asked.size(), c.abre ? 0u : 1u) << c.diferenca;
        if (!c.abre) {
            EXPECT_EQ(hooks.asked[0].text, QString::fromUtf8(kMensagemRelogio));
            EXPECT_EQ(hooks.asked[0].kind, app::DialogKind::Warning);
            EXPECT_EQ(hooks.asked[0].buttons, QMessageBox::Ok);
        }
        EXPECT_TRUE(F_RDemonstrativoResultadoVendaNovo.isNull()); // destroyed either way
    }
}

TEST_F(AberturaRelatorio, NonModalIgnoresTheClocksButStillReadsTheServer) {
    estacaoAdiantada(86400);
    app::ScopedModalHooks hooks;
    AbreRelatorio(false);
    EXPECT_TRUE(hooks.asked.empty());
    EXPECT_TRUE(leituraServidor.isValid());
    ASSERT_FALSE(F_RDemonstrativoResultadoVendaNovo.isNull());
    EXPECT_TRUE(F_RDemonstrativoResultadoVendaNovo->isVisible());
    F_RDemonstrativoResultadoVendaNovo->close();
    // Flushing the deferred deletions lets the guarded window pointer become null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_RDemonstrativoResultadoVendaNovo.isNull());
}

TEST(Relogios, CompareWallClocksWhateverTheirZones) {
    // Only the wall times are compared: 12:00 and 15:00 are exactly three hours apart, one more
    // millisecond is too far, and the bound holds across a year boundary (01:00 to 22:00 the day
    // before).
    const QDateTime local(QDate(2026, 3, 8), QTime(12, 0), Qt::LocalTime);
    const QDateTime utc(QDate(2026, 3, 8), QTime(15, 0), Qt::UTC);
    EXPECT_TRUE(RelogiosConferem(local, utc));
    EXPECT_FALSE(RelogiosConferem(local, utc.addMSecs(1)));
    EXPECT_TRUE(RelogiosConferem(QDateTime(QDate(2026, 1, 1), QTime(1, 0)),
                                 QDateTime(QDate(2025, 12, 31), QTime(22, 0))));
}

} // namespace
