/*
 * Checks the dive profile graph that printProfile draws by recording every drawing call into a
 * RecordingDevice and comparing the lines, texts and circles with positions worked out from the
 * fixed rectangle. Each test builds a dive through PrintFixture, turns it into a profile and draws
 * it with draw(). It then filters the recorded calls by kind, colour, style or place, using
 * timeGrid and dashed. Horizontal places spread 10,000 twips over the samples plus one. Vertical
 * places spread 8,000 twips over the greatest depth, so most expected values are a scale times a
 * point index or a depth.
 */
#include "LocaleDigits.h"
#include "PrintColors.h"
#include "PrintFixture.h"
#include "PrintedProfileGraph.h"

#include <QTest>
#include <limits>

// The printed profile graph in a rectangle whose graph area is 10,000 twips wide and 8,000 high:
// depth axis at x 2500, surface at y 2400, time axis at y 10500.
class tst_PrintedProfileGraph : public QObject {
    Q_OBJECT

    static constexpr PrintRect RECT{2000, 2400, 10500, 8200};
    // Absolute page twips; the graph's right edge is X0 + 10000 and depth 0 lies on Y0.
    static constexpr double X0 = 2500;
    static constexpr double Y0 = 2400;
    static constexpr double YA = 10500;

    // Draws one profile on a fresh page-sized device. Position -1 draws no marker circle, and
    // printer picks the printer palette and line widths through PrintColors::forDevice, so one
    // dive can be compared in both forms.
    static RecordingDevice draw(const Profile& profile, qint16 position = -1, bool printer = false) {
        RecordingDevice device(PAGE_W, PAGE_H, printer);
        printProfile(device, PrintColors::forDevice(device), profile, position, RECT);
        return device;
    }

    // Vertical lines in the grid colour from the surface to the time axis, left to right.
    static QList<double> timeGrid(const RecordingDevice& d) {
        QList<double> xs;
        for (const auto& c : d.ofKind(Kind::Line)) {
            // Equal x at both ends keeps only vertical lines, and the bound drops any vertical at
            // the right edge X0 + 10000, so only the interior grid is counted.
            if (c.color == PrintPalette::lightGrey && c.from.x() == c.to.x() && c.from.x() < X0 + 10000 - 1)
                xs.append(c.from.x());
        }
        return xs;
    }

    // Collects the dash-dot-dot lines of one colour: light red for the maximum operating depth and
    // black for the deep stops in the tests below.
    static QList<RecordingDevice::Call> dashed(const RecordingDevice& d, const QColor& color) {
        QList<RecordingDevice::Call> found;
        for (const auto& c : d.ofKind(Kind::Line)) {
            if (c.style == PrintDevice::STYLE_DASH_DOT_DOT && c.color == color)
                found.append(c);
        }
        return found;
    }

private slots:
    void timeGridAndMinuteLabels() {
        PrintFixture f;
        // Seventy-five samples at 15 m over 25 minutes, three samples to a minute.
        auto profile = PrintFixture::profileOf(PrintFixture::dive(decotest::constant(15, 75), 25));
        const RecordingDevice d = draw(*profile);
        // The graph has 76 points, the samples plus one, so each point is 10000 / 76 ≈ 131.58
        // twips wide.
        const double xScale = 10000.0f / 76;
        const QList<double> grid = timeGrid(d);
        // A dive under 30 minutes puts a grid line every third point: 76 / 3 gives 25 lines, the
        // first at 2500 + 3 × 131.58 ≈ 2894.74.
        QCOMPARE(grid.size(), 25);
        QVERIFY(qAbs(grid.first() - (X0 + xScale * 3)) < 0.01);
        QStringList labels;
        for (const auto& c : d.ofKind(Kind::Text)) {
            if (c.font.italic) {
                labels.append(c.text);
                // Minute labels are the italic texts, all on the time axis in 8-point type.
                QCOMPARE(c.from.y(), YA);
                QCOMPARE(c.font.size, 8);
            }
        }
        // A label stands on every fifth grid line, every 15 points here, so "5" sits at 2500 + 15
        // × 131.58 ≈ 4473.68.
        QCOMPARE(labels, QStringList({"5", "10", "15", "20", "25"}));
        QVERIFY(qAbs(d.textCall("5").from.x() - (X0 + xScale * 15)) < 0.01);
    }

    // Each row pairs a dive time in minutes with the expected grid spacing in points; the 29, 30,
    // 59 and 60 minute rows pin where the step moves from 3 to 6 and from 6 to 9.
    void gridStepFollowsDiveTime_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("step");
        QTest::newRow("29 minutes") << 29 << 3;
        QTest::newRow("30 minutes") << 30 << 6;
        QTest::newRow("59 minutes") << 59 << 6;
        QTest::newRow("60 minutes") << 60 << 9;
        QTest::newRow("90 minutes") << 90 << 12;
        QTest::newRow("120 minutes") << 120 << 15;
    }
    void gridStepFollowsDiveTime() {
        QFETCH(int, minutes);
        QFETCH(int, step);
        PrintFixture f;
        const int samples = 150;
        // The sample count stays at 150 while the dive time varies, so only the time decides the
        // step.
        auto profile = PrintFixture::profileOf(PrintFixture::dive(decotest::constant(10, samples), minutes));
        const QList<double> grid = timeGrid(draw(*profile));
        // Lines fall on multiples of the step within 151 points: step 6 gives 151 / 6 = 25 lines
        // and step 9 gives 16.
        QCOMPARE(grid.size(), (samples + 1) / step);
        // The first line sits one step in, e.g. for step 6 at 2500 + 6 × 10000 / 151 ≈ 2897.35.
        QVERIFY(qAbs(grid.first() - (X0 + 10000.0 / (samples + 1) * step)) < 0.01);
    }

    // Labels carry a leading space and fall every 2 m down to the greatest depth of 28 m. In feet
    // the same fifteen lines print whole feet, e.g. 2 m ≈ 6.56 ft gives 7 and 4 m ≈ 13.12 ft gives
    // 13.
    void depthLabels_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("metric: every 2 m") << 0 << QStringList{" 0",  " 2",  " 4",  " 6",  " 8",  " 10", " 12", " 14",
                                                               " 16", " 18", " 20", " 22", " 24", " 26", " 28"};
        QTest::newRow("imperial: the same lines in feet")
            << 1 << QStringList{" 0",  " 7",  " 13", " 20", " 26", " 33", " 40", " 46",
                                " 53", " 59", " 66", " 73", " 79", " 86", " 92"};
    }
    void depthLabels() {
        QFETCH(int, unit);
        QFETCH(QStringList, labels);
        // Model 1 with the row's unit, so the labels switch between metres and feet.
        PrintFixture f(1, unit);
        // A 28 m dive makes 28 m the greatest depth, so 8000 twips cover 28 m, about 285.71 per
        // metre.
        auto profile = PrintFixture::profileOf(PrintFixture::dive(decotest::legs({{28, 10}, {0, 0}}), 14));
        const RecordingDevice d = draw(*profile);
        QStringList found;
        QList<double> ys;
        for (const auto& c : d.ofKind(Kind::Text)) {
            // Depth labels are the upright texts at x 2000, 500 twips left of the depth axis; the
            // italic ones are minute labels.
            if (!c.font.italic && c.from.x() == X0 - 500) {
                found.append(c.text);
                ys.append(c.from.y());
            }
        }
        // The expected labels are converted into the locale's digits before comparing.
        QCOMPARE(found, inLocaleDigits(labels));
        QCOMPARE(ys.first(), Y0);
        // The deepest label lands on the graph's bottom: 2400 + 28 × 285.71 = 10400.
        QCOMPARE(ys.last(), 10400.0);
        // Fourteen grid lines, none at the deepest label.
        int horizontal = 0;
        // Only horizontal grey lines count here; vertical grid lines have equal x instead.
        for (const auto& c : d.ofKind(Kind::Line))
            horizontal += c.color == PrintPalette::lightGrey && c.from.y() == c.to.y() ? 1 : 0;
        QCOMPARE(horizontal, 14);
    }

    // For 32 % nitrox at 1.4 bar the maximum operating depth is (1.4 / 0.32 − 1) × 10 = 33.75 m.
    // It is drawn in nitrox mode only, not below a 30 m dive's bottom, and a ppO2 of 14 gives the
    // same line as 1.4.
    void maximumOperatingDepth_data() {
        QTest::addColumn<double>("deepest");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("ppo2");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("32 %, 1.4 bar, dive to 40 m") << 40.0 << 1 << 1.4f << true;
        QTest::newRow("kept in tenths of a bar") << 40.0 << 1 << 14.0f << true;
        QTest::newRow("below the time axis of a 30 m dive") << 30.0 << 1 << 1.4f << false;
        QTest::newRow("air dive") << 40.0 << 0 << 1.4f << false;
    }
    void maximumOperatingDepth() {
        QFETCH(double, deepest);
        QFETCH(int, mode);
        QFETCH(float, ppo2);
        QFETCH(bool, drawn);
        PrintFixture f;
        auto dive = PrintFixture::dive(decotest::legs({{deepest, 1}, {0, 0}}), 12);
        dive->setDiveMode(mode);
        dive->setNitroxMixture(32);
        dive->setPPO2(ppo2);
        auto profile = PrintFixture::profileOf(dive);
        // Both palettes must place the line alike; only its width differs.
        for (bool printer : {false, true}) {
            const RecordingDevice d = draw(*profile, -1, printer);
            const auto lines = dashed(d, PrintPalette::lightRed);
            QCOMPARE(lines.size(), drawn ? 1 : 0);
            if (!drawn)
                continue;
            // For a 40 m dive: 2400 + 33.75 × 8000 / 40 = 2400 + 6750 = 9150.
            const double expected = Y0 + 33.75f * (8000.0f / float(deepest));
            QVERIFY(qAbs(lines[0].from.y() - expected) < 0.1);
            QCOMPARE(lines[0].from.x(), X0);
            QCOMPARE(lines[0].to.x(), X0 + 10000);
            QCOMPARE(lines[0].width, printer ? 4 : 1);
        }
    }

    // Model 4 gets black dash-dot-dot lines at the profile's deep stops; model 1 gets none.
    void deepStopsOnlyUnderRgbmModels_data() {
        QTest::addColumn<int>("model");
        QTest::newRow("11-compartment model") << 1;
        QTest::newRow("RGBM model") << 4;
    }
    void deepStopsOnlyUnderRgbmModels() {
        QFETCH(int, model);
        PrintFixture f(model);
        auto dive = PrintFixture::dive(decotest::legs({{40, 20}, {0, 0}}), 30, model);
        auto profile = PrintFixture::profileOf(dive);
        const auto lines = dashed(draw(*profile), PrintPalette::black);
        QList<double> expected;
        if (model == 4) {
            // Deep stops are scaled like the profile's depths; a stop of -1 means none and draws
            // no line.
            const float yScale = 8000.0f / profile->getMaxDepth(dive->getSamplesCount());
            for (qint16 stop : {profile->getDeepStop1(), profile->getDeepStop2()}) {
                if (stop != -1)
                    expected.append(Y0 + float(stop) * yScale);
            }
        }
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY(qAbs(lines[i].from.y() - expected[i]) < 0.1);
    }

    void segmentColours_data() {
        QTest::addColumn<bool>("stopMode");
        QTest::newRow("decompression counts") << false;
        QTest::newRow("stop mode: only ascent violations show") << true;
    }
    void segmentColours() {
        QFETCH(bool, stopMode);
        PrintFixture f;
        // Deep and long enough for decompression, then straight up: ascent violations.
        const QList<double> metres = decotest::legs({{45, 30}}, 9);
        auto dive = PrintFixture::dive(metres, 40);
        // Climbs from 42 m to 6 m in 6 m steps; addSample takes decimetres, hence m * 10.
        for (double m = 42; m > 0; m -= 6)
            dive->addSample(m * 10, 5, 0, 0);
        // Stop mode 1 removes the decompression colour, so only ascent violations recolour a
        // segment.
        dive->setStop(stopMode ? 1 : 0);
        auto profile = PrintFixture::profileOf(dive);
        const RecordingDevice d = draw(*profile);
        QList<RecordingDevice::Call> segments;
        for (const auto& c : d.ofKind(Kind::Line)) {
            // Profile segments are the solid, non-vertical lines of width 2; the time axis matches
            // too and comes first.
            if (c.width == 2 && c.style == 0 && c.from.x() != c.to.x())
                segments.append(c);
        }
        // Segments end at points 1 through samples + 1, one each.
        const qint16 n = qint16(dive->getSamplesCount() + 1);
        QCOMPARE(segments.size(), n + 1); // the time axis, then n segments
        segments.removeFirst();
        const Settings& s = Settings::instance();
        bool sawDeco = false;
        bool sawAscent = false;
        for (qint16 i = 1; i <= n; ++i) {
            // Colour table index: 3 for both, 1 for ascent only, 2 for decompression only, 0 for
            // neither; points past the third that report a maximum velocity of 5 are the ascent
            // violations.
            const bool deco = !stopMode && profile->getDecoFlag(i) != 0;
            const bool ascent = i > 3 && profile->getMaxVelocity(i) == 5;
            const int entry = deco && ascent ? 3 : ascent ? 1 : deco ? 2 : 0;
            // Counted whatever the mode, so the stop-mode row also proves decompression points
            // existed and stayed uncoloured.
            sawDeco |= profile->getDecoFlag(i) != 0;
            sawAscent |= ascent;
            QCOMPARE(segments[i - 1].color, colorOfValue(s.getProfileColor(entry)));
        }
        QVERIFY(sawDeco);
        QVERIFY(sawAscent);
    }

    // Thirty samples give 31 steps, so position 31 is the final point at the right edge; start and
    // end both lie at depth 0 on Y0.
    void marker_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("none") << -1 << 0.0 << 0.0;
        QTest::newRow("start") << 0 << X0 << Y0;
        QTest::newRow("final surface point") << 31 << X0 + 10000 << Y0;
    }
    void marker() {
        QFETCH(int, position);
        QFETCH(double, x);
        QFETCH(double, y);
        PrintFixture f;
        auto profile = PrintFixture::profileOf(PrintFixture::dive(decotest::constant(10, 30), 10));
        const RecordingDevice d = draw(*profile, qint16(position));
        const auto circles = d.ofKind(Kind::Circle);
        QCOMPARE(circles.size(), position < 0 ? 0 : 1);
        if (position >= 0) {
            QVERIFY(qAbs(circles[0].from.x() - x) < 0.01);
            QCOMPARE(circles[0].from.y(), y);
            // The marker is a circle of radius 100 twips drawn 2 wide.
            QCOMPARE(circles[0].radius, 100.0);
            QCOMPARE(circles[0].width, 2);
        }
    }

    // Preview and printer drawings of one profile must give the same calls in the same order,
    // places and texts; only widths and colours change.
    void printerAndPreviewDifferInWidthsAndColours() {
        PrintFixture f;
        auto profile = PrintFixture::profileOf(PrintFixture::dive(decotest::constant(10, 30), 10));
        const RecordingDevice preview = draw(*profile, -1, false);
        const RecordingDevice printer = draw(*profile, -1, true);
        QCOMPARE(preview.calls.size(), printer.calls.size());
        const Settings& s = Settings::instance();
        for (int i = 0; i < preview.calls.size(); ++i) {
            const auto& a = preview.calls[i];
            const auto& b = printer.calls[i];
            QCOMPARE(a.from, b.from);
            QCOMPARE(a.to, b.to);
            QCOMPARE(a.text, b.text);
            // A profile segment in the first preview colour becomes 6 wide in the first printer
            // colour, and grid grey turns light cyan.
            if (a.color == colorOfValue(s.getProfileColor(0)) && a.kind == Kind::Line && a.width == 2) {
                QCOMPARE(b.width, 6);
                QCOMPARE(b.color, colorOfValue(s.getPrinterColor(0)));
            }
            if (a.color == PrintPalette::lightGrey)
                QCOMPARE(b.color, PrintPalette::lightCyan);
        }
    }

    // What single-precision steps down and up leave of a return to the surface, and the smallest depth
    // a sample holds: the greatest depth of a dive otherwise at 0 m. The graph prints within its frame,
    // the depth on the surface line as the screen's graph draws it, not stretched to the graph's bottom.
    void greatestDepthAHairAboveTheSurface_data() {
        QTest::addColumn<double>("metres");
        QTest::newRow("a simulator's rest") << 2.48e-9;
        QTest::newRow("the smallest sample") << double(std::numeric_limits<float>::denorm_min());
    }
    void greatestDepthAHairAboveTheSurface() {
        QFETCH(double, metres);
        PrintFixture f;
        // Six surface samples, one of which is then given a tiny depth, the only depth above zero.
        auto dive = PrintFixture::dive(decotest::constant(0, 6), 2);
        dive->setSample(4, metres * 10, 0, 0, 0);
        decotest::setNitrox(*dive, 32);
        dive->setPPO2(1.4f);
        auto profile = PrintFixture::profileOf(dive);
        // The tiny depth must reach the profile's greatest depth, or the case tests nothing.
        QVERIFY(profile->getMaxDepth(6) > 0);
        const RecordingDevice d = draw(*profile, 4);
        QVERIFY(!d.calls.isEmpty());
        for (const auto& c : d.calls) {
            for (const QPointF& p : {c.from, c.to}) {
                // Every end point stays between the depth labels' column and the right edge, and
                // between the surface and the time axis.
                QVERIFY2(p.x() >= X0 - 500 && p.x() <= X0 + 10000 && p.y() >= Y0 && p.y() <= YA,
                         qPrintable(QStringLiteral("%1 at (%2, %3)").arg(c.text).arg(p.x()).arg(p.y())));
            }
        }
        // At 33.75 m the operating depth lies far below such a graph, so no line appears.
        QVERIFY(dashed(d, PrintPalette::lightRed).isEmpty());
        const auto marker = d.ofKind(Kind::Circle);
        QCOMPARE(marker.size(), 1);
        // The marker at position 4 stays within 10 twips of the surface.
        QVERIFY2(marker[0].from.y() - Y0 < 10, qPrintable(QString::number(marker[0].from.y())));
        // Drawing raises no message either.
        QCOMPARE(f.env.fakes.message->shown.size(), 0);
    }

    void nothingForAnUncomputedOrEmptyProfile() {
        PrintFixture f;
        // The false leaves the profile uncomputed; drawing then records nothing but shows one
        // message.
        auto uncomputed = PrintFixture::profileOf(PrintFixture::dive(decotest::constant(10, 30), 10), false);
        QCOMPARE(draw(*uncomputed).calls.size(), 0);
        QCOMPARE(f.env.fakes.message->shown.size(), 1);
        QCOMPARE(f.env.fakes.message->shown[0].text,
                 QStringLiteral("[PrinterManager.printProfile] Profile not computed"));
        // A dive with no samples draws nothing and adds no second message.
        auto empty = PrintFixture::profileOf(PrintFixture::dive({}, 0));
        QCOMPARE(draw(*empty).calls.size(), 0);
        QCOMPARE(f.env.fakes.message->shown.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_PrintedProfileGraph)
#include "tst_printedprofilegraph.moc"
