/*
 * Computes in twips where the controls of a workspace's tabs stand, as a Geometry keyed by control
 * name. fixedGeometry gives the starting rectangles for one workspace, and layTabControl places
 * the tab control from the window Sizes. layTab then stretches one tab's frames, boxes and grid
 * from the tab control's width and height and the window state. layTab reads SSTabGuest and
 * earlier rectangles from g, so layTabControl and fixedGeometry must run on the same g first.
 */
#include "Layout.h"

#include <cmath>

namespace layout {

// Rounds x to a whole number, then divides by n with truncation toward zero: div(9000, 3) is 3000,
// div(5450, 4) is 1362, div(-7, 2) is -3.
int div(double x, int n)
{
    // nearbyint rounds in the current mode, which is to the nearest with halves to even.
    const long long whole = static_cast<long long>(std::nearbyint(x));
    return static_cast<int>(whole / n);
}

namespace {

constexpr double Own = -1;   // the control's own width or height

// A minimised window keeps the value it had, passed in as `unchanged`.
double stateValue(MainState state, double maximised, double normal, double unchanged)
{
    switch (state) {
    case MainState::Maximised: return maximised;
    case MainState::Normal: return normal;
    case MainState::Minimised: break;
    }
    return unchanged;
}

bool laysOut(MainState state)
{
    return state == MainState::Maximised || state == MainState::Normal;
}

void put(Geometry &g, const char *name, double left, double top, double width, double height)
{
    g.insert(QString::fromLatin1(name), Rect{left, top, width, height});
}

Rect &at(Geometry &g, const char *name)
{
    return g[QString::fromLatin1(name)];
}

// Places the left and the right frame of a two-frame tab; the right one after the left one's
// width has been set.
void leftFrame(Geometry &g, const char *name, double width, double TH)
{
    // Example: TW 9000 and TH 6000 on the guest's tab 2 give Frame1 {100, 450, 4300, 5450}.
    at(g, name) = Rect{100, 450, width, TH - 550};
}

void rightFrame(Geometry &g, const char *name, const char *left, double width, double TH)
{
    // The right frame starts 200 past the left frame's width: with Frame1 4300 wide, Frame2's left
    // is 4500.
    at(g, name) = Rect{at(g, left).width + 200, 450, width, TH - 550};
}

void fillFrame(Geometry &g, const char *grid, const char *frame)
{
    const Rect f = at(g, frame);
    // The grid keeps 100 from the frame's left and right edges, starts 300 down, and ends 100
    // above the frame's bottom.
    at(g, grid) = Rect{100, 300, f.width - 200, f.height - 400};
}

void policyFrame(Geometry &g, Workspace w)
{
    // The guest's policy frame is Frame2 with its own label names; the manager's stands 120
    // further right and down.
    const bool guest = w == Workspace::Guest;
    const double d = w == Workspace::Admin ? 120 : 0;
    const char *const guestLabels[8] = {"Label25", "Label24", "Label23", "Label26",
                                        "Label22", "Label21", "Label27", "Label28"};
    const char *const staffLabels[8] = {"Label3", "Label4", "Label5", "Label21",
                                        "Label6", "Label7", "Label22", "Label23"};
    const char *const *labels = guest ? guestLabels : staffLabels;
    const double places[8][2] = {{120, 360}, {120, 840}, {1080, 840}, {2880, 840},
                                 {120, 1440}, {2880, 1440}, {120, 2040}, {525, 2520}};
    for (int i = 0; i < 8; ++i) {
        // Label index 6 alone gets a fixed 855×255 size; the others keep their own.
        const bool gift = i == 6;
        put(g, labels[i], places[i][0] + d, places[i][1] + d, gift ? 855 : Own, gift ? 255 : Own);
    }
    put(g, "ComboDengJi", 1080 + d, 240 + d, 2055, Own);
    put(g, "ComboJinE", 1920 + d, 720 + d, 855, Own);
    put(g, "ComboDaZhe", 1080 + d, 1320 + d, 1695, Own);
    put(g, "TxtLiPin", 1080 + d, 1920 + d, 2775, 375);
    put(g, "TxtQT", 1080 + d, 2520 + d, 2775, 975);
    // CmdOK sits 120 below TxtQT's fixed bottom: 2520 + 120 + 975 + 120 gives a top of 3735.
    if (w == Workspace::Admin)
        put(g, "CmdOK", 1080 + d, 2520 + d + 975 + 120, 975, 375);
}

} // namespace

QString gridOfTab(int tab)
{
    // Tab 0 gives DataGrid1 and tab 5 DataGrid5; any other tab number gives DataGrid followed by
    // that number.
    return QStringLiteral("DataGrid%1").arg(tab == 0 ? 1 : tab);
}

Geometry fixedGeometry(Workspace w)
{
    Geometry g;
    const bool guest = w == Workspace::Guest;

    // Tab 1: the search row.
    put(g, "Label1", 120, 600, Own, Own);
    put(g, "TxtKeyWords", 960, 480, 1215, 300);
    put(g, "Label2", 2280, 600, Own, Own);
    put(g, "ComboLeiBie", 2880, 480, 1335, Own);
    put(g, "CmdSearch", 4440, 480, guest ? 855 : 735, 300);
    // LabResult's left depends on the workspace: 5640 for the guest, 5400 for a member, 5520 for
    // the others.
    put(g, "LabResult", guest ? 5640 : w == Workspace::Member ? 5400 : 5520, 600, Own, Own);

    // Tab 2.
    if (guest) {
        // Only the guest's workspace has the registration boxes of tab 2.
        put(g, "Label31", 120, 450, Own, Own);
        put(g, "TxtCard", 1320, 360, 2655, 270);
        put(g, "Label3", 240, 930, Own, Own);
        put(g, "TxtUName", 1320, 840, 2655, 270);
        put(g, "Label4", 240, 1275, Own, Own);
        put(g, "OptionMan", 1320, 1200, 495, 255);
        put(g, "OptionFemail", 2040, 1200, 495, 255);
        put(g, "Label5", 240, 1650, Own, Own);
        put(g, "TxtUDanWei", 1320, 1560, 2655, 270);
        put(g, "Label6", 240, 2010, Own, Own);
        put(g, "TxtUDiZhi", 1320, 1920, 2655, 270);
        put(g, "Label7", 240, 2370, Own, Own);
        put(g, "TxtUMail", 1320, 2280, 2655, 270);
        put(g, "Label29", 240, 2730, Own, Own);
        put(g, "TxtUDianHua", 1320, 2640, 2655, 270);
        put(g, "Label30", 240, 3120, Own, Own);
        put(g, "TxtUMemo", 1320, 3000, 2655, 615);
        put(g, "CmdRegMe", 1320, 3735, 1095, 375);
    }
    policyFrame(g, w);

    // Tab 3: the feedback entry.
    put(g, "Label8", 480, 360, Own, Own);
    put(g, "TxtName", 1080, 360, 2295, 270);
    put(g, "Label9", 480, 750, Own, Own);
    put(g, "SexMan", 1080, 720, 495, 255);
    put(g, "SexFemail", 1680, 720, 495, 255);
    put(g, "Label10", 480, 1125, Own, Own);
    // For the guest, three boxes sit a few twips off from the others: 1128, 1512 and 1896 instead
    // of 1125, 1515 and 1890.
    put(g, "TxtDanWei", 1080, guest ? 1128 : 1125, 2295, 270);
    put(g, "Label11", 480, 1515, Own, Own);
    put(g, "TxtDiZhi", 1080, guest ? 1512 : 1515, 2295, 270);
    put(g, "Label12", 300, 1890, Own, Own);
    put(g, "TxtEmail", 1080, guest ? 1896 : 1890, 2295, 270);
    put(g, "Label13", 120, 2280, Own, Own);
    put(g, "TxtInfo", 1080, 2280, 2295, 1335);
    put(g, "CmdSubmit", 480, 3840, 975, 375);
    put(g, "CmdReset", 2040, 3840, 975, 375);

    // Tab 4: the contact frame; label top and box top of each row, by window.
    const char *const labels[7] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20"};
    const char *const boxes[7] = {"TxtDianHua", "TxtShouJi", "TxtMail", "TxtShopWeb",
                                  "TxtShopDiZhi", "TxtLianXiRen", "TxtQiT"};
    const double guestTops[7][2] = {{360, 360}, {1000, 984}, {1640, 1608}, {2280, 2232},
                                    {2920, 2856}, {3560, 3480}, {4200, 4080}};
    const double staffTops[7][2] = {{360, 360}, {1005, 990}, {1635, 1605}, {2280, 2235},
                                    {2925, 2850}, {3555, 3480}, {4200, 4080}};
    const double adminTops[7][2] = {{240, 240}, {885, 870}, {1515, 1485}, {2160, 2115},
                                    {2805, 2730}, {3435, 3360}, {4080, 3960}};
    // Each row of a table holds the label top and then the box top; the guest, Admin and all other
    // workspaces each have a table of their own.
    const auto &tops = guest ? guestTops : w == Workspace::Admin ? adminTops : staffTops;
    for (int i = 0; i < 7; ++i) {
        put(g, labels[i], 240, tops[i][0], Own, Own);
        put(g, boxes[i], 1080, tops[i][1], 2415, 390);
    }
    put(g, "TxtShopName", 120, 360, 2415, 390);
    put(g, "TxtShopJianJie", 120, 840, 2415, 2000);
    if (w == Workspace::Admin)
        put(g, "CmdSet", 1080, tops[6][1] + 390 + 120, 1335, 375);
    return g;
}

void layTabControl(const Sizes &s, Geometry &g)
{
    // The tab control starts B down and fills the rest of the height: with H 7000 and B 500 it is
    // 6500 high.
    at(g, "SSTabGuest") = Rect{0, s.B, s.W, s.H - s.B};
}

void layTab(Workspace w, int tab, const Sizes &s, Geometry &g, Part part)
{
    const Rect tabs = at(g, "SSTabGuest");
    const double TW = tabs.width;
    const double TH = tabs.height;
    // Part::First does only the first half, Part::Second only the second, and any other part both.
    const bool first = part != Part::Second;
    const bool second = part != Part::First;
    const bool guest = w == Workspace::Guest;
    const MainState state = s.state;

    switch (tab) {
    case 1: {
        if (!first)
            return;
        const double combo = at(g, "ComboLeiBie").height;
        // The grid starts 560 below ComboLeiBie's height as g holds it; with the fixed height Own
        // it starts at 559.
        at(g, "DataGrid2") = Rect{100, combo + 560, s.W - 230, s.H - s.B - 660 - combo};
        return;
    }
    case 2:
        if (guest) {
            if (!first)
                return;
            // The guest's tab 2 splits the width in two: with TW 9000, each frame is 4300 wide.
            leftFrame(g, "Frame1", div(TW, 2) - 200, TH);
            const Rect f1 = at(g, "Frame1");
            at(g, "TxtUName").width = f1.width - 2000;
            at(g, "TxtCard").width = at(g, "TxtUName").width;
            at(g, "TxtUDiZhi").width = f1.width - 1480;
            for (const char *box : {"TxtUDanWei", "TxtUMail", "TxtUDianHua", "TxtUMemo"})
                at(g, box).width = at(g, "TxtUDiZhi").width;
            Rect &memo = at(g, "TxtUMemo");
            // With Frame1 5450 high, the memo is 2216 high maximised (1816 + 400) and 1362 normal.
            memo.height = stateValue(state, div(f1.height, 3) + 400, div(f1.height, 4), memo.height);
            at(g, "CmdRegMe").left = memo.left;
            // CmdRegMe follows the memo down, 120 below its bottom.
            at(g, "CmdRegMe").top = memo.height + memo.top + 120;

            rightFrame(g, "Frame2", "Frame1", div(TW, 2) - 200, TH);
            const Rect f2 = at(g, "Frame2");
            at(g, "TxtLiPin").width = f2.width - 1380;
            at(g, "TxtQT").width = at(g, "TxtLiPin").width;
            Rect &qt = at(g, "TxtQT");
            qt.height = stateValue(state, div(f2.height, 2) + 200, div(f2.height, 3) + 600, qt.height);
            // Only a normal window widens ComboDengJi to TxtLiPin's width; a maximised one keeps
            // the width it had.
            if (state == MainState::Normal)
                at(g, "ComboDengJi").width = at(g, "TxtLiPin").width;
            return;
        }
        if (first) {
            // Other workspaces split the width one third to two: with TW 9000, Frame1 is 3200 and
            // Frame2 5400 wide, with Frame2 starting at 3400.
            leftFrame(g, "Frame1", div(TW, 3) + 200, TH);
            const Rect f1 = at(g, "Frame1");
            at(g, "TxtLiPin").width = f1.width - 1380;
            at(g, "TxtQT").width = at(g, "TxtLiPin").width;
            Rect &qt = at(g, "TxtQT");
            // Admin's TxtQT has its own factors: with Frame1 5450 high, it is 2616 high maximised
            // and 1716 normal.
            if (w == Workspace::Admin)
                qt.height = stateValue(state, div(f1.height, 3) + 800, div(f1.height, 3) - 100, qt.height);
            else
                qt.height = stateValue(state, div(f1.height, 2) + 200, div(f1.height, 3) + 600, qt.height);
            if (state == MainState::Normal)
                at(g, "ComboDengJi").width = at(g, "TxtLiPin").width;
            if (w == Workspace::Admin) {
                at(g, "CmdOK").left = qt.left;
                at(g, "CmdOK").top = qt.height + qt.top + 120;
            }
        }
        // Run alone, the second part reads Frame1's width as an earlier call left it.
        if (second) {
            rightFrame(g, "Frame2", "Frame1", div(TW, 3) * 2 - 600, TH);
            fillFrame(g, "DataGrid4", "Frame2");
        }
        return;
    case 3: {
        if (!first)
            return;
        leftFrame(g, "Frame3", div(TW, 3) - 200, TH);
        // A minimised window leaves tab 3's boxes and buttons as they were, yet both frames and
        // the grid are still placed.
        if (laysOut(state)) {
            const bool max = state == MainState::Maximised;
            const Rect f3 = at(g, "Frame3");
            at(g, "TxtName").width = max ? div(f3.width, 2) + 600 : div(f3.width, 2);
            for (const char *box : {"TxtDanWei", "TxtDiZhi", "TxtEmail", "TxtInfo"})
                at(g, box).width = at(g, "TxtName").width;
            at(g, "TxtInfo").height = max ? div(f3.height, 2) : div(f3.height, 3);
            at(g, "CmdSubmit").top = at(g, "TxtInfo").height + (max ? 2600 : 2500);
            at(g, "CmdReset").top = at(g, "CmdSubmit").top;
            at(g, "CmdSubmit").left = max ? 500 : 200;
            // CmdReset's left follows CmdSubmit's width: with a width of 975, it is 1775 maximised
            // and 1275 normal.
            at(g, "CmdReset").left = at(g, "CmdSubmit").width + (max ? 800 : 300);
        }
        rightFrame(g, "Frame4", "Frame3", div(TW, 3) * 2 - 200, TH);
        fillFrame(g, "DataGrid3", "Frame4");
        return;
    }
    case 4:
        if (first) {
            leftFrame(g, "Frame5", div(TW, 2) - 200, TH);
            const Rect f5 = at(g, "Frame5");
            Rect &name = at(g, "TxtShopName");
            name.left = 120;
            name.top = 360;
            name.width = f5.width - 240;
            // The shop description fills the frame below the name box, ending 110 above the
            // frame's bottom.
            at(g, "TxtShopJianJie") = Rect{120, 840, name.width, f5.height - 950};
            rightFrame(g, "Frame6", "Frame5", div(TW, 2) - 200, TH);
        }
        // Frame6 is placed by the first part, so the second part alone reads it as an earlier call
        // left it.
        if (second) {
            const Rect f6 = at(g, "Frame6");
            at(g, "TxtDianHua").left = 1080;
            at(g, "TxtDianHua").width = f6.width - 1300;
            for (const char *box : {"TxtShouJi", "TxtMail", "TxtShopWeb", "TxtShopDiZhi", "TxtLianXiRen", "TxtQiT"}) {
                at(g, box).left = 1080;
                at(g, box).width = at(g, "TxtDianHua").width;
            }
            Rect &other = at(g, "TxtQiT");
            // TxtQiT's height depends on workspace and state: with Frame6 5450 high, a normal
            // window gives 545 for Admin, 681 for BookSeller and 778 for the others.
            if (w == Workspace::Admin)
                other.height = stateValue(state, div(f6.height, 4) + 130, div(f6.height, 10), other.height);
            else if (w == Workspace::BookSeller)
                other.height = stateValue(state, div(f6.height, 3), div(f6.height, 8), other.height);
            else
                other.height = stateValue(state, div(f6.height, 3), div(f6.height, 7), other.height);
            if (w == Workspace::Admin) {
                // CmdSet stands a third of Frame6's width in from the left, and 120 below TxtQiT.
                at(g, "CmdSet").left = div(f6.width, 3);
                at(g, "CmdSet").top = other.height + other.top + 120;
            }
        }
        return;
    default:
        // Tab 0 and the grid tabs from 5 on: the one grid fills the tab.
        if (tab < 0 || !first)
            return;
        // toLatin1 gives the name as bytes for at(); the temporary lives until the end of this
        // statement.
        at(g, gridOfTab(tab).toLatin1().constData()) = Rect{100, 450, s.W - 230, s.H - s.B - 550};
        return;
    }
}

} // namespace layout
