#pragma once
// Every page that is not the board: the intro, the game and difficulty
// choices, background and layout choice, the six help pages, about, the
// high scores, the statistics, the pages after a level and after the
// journey, four small popups over the board, and the notice: a popup with
// the controller's own message and an OK button. One object shows them all, one at a time: a
// backdrop centred on the display, the billboard of the screen's
// description file, a sound as it opens, and for a few screens what the
// code draws itself (the intro's Start button, the results, the scores,
// the layout's name and record, the statistics).
//
// The screen talks to the game through its CommandTarget: buttons send
// commands, the page actions send requests (see ui/Request.h).

#include "files/HighScores.h"
#include "rules/Point.h"
#include "platform/Timer.h"
#include "ui/CommandTarget.h"
#include "ui/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioManager;
class Billboard;
class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;
class FramedButton;
class TextButton;
class TextLabel;
class TextSheet;
class PlayerView;

class SplashScreen : public Widget {
public:
    enum Screen : int32_t {
        kIntro = 0,
        kLevelCompleted = 1,
        kJourneyWon = 2,
        kGameCompleted = 3,
        kHighScores = 4,
        kAbout = 5,
        kHelpFirst = 6,
        kHelpLast = 11,
        kGameSelect = 14,
        kDifficultySelect = 15,
        kBackgroundSelect = 16,
        kLayoutSelect = 17,
        kNoShuffles = 18,
        kNoHints = 19,
        kNoMoves = 20,
        kResolution = 21,
        // What screenId() holds before the first screen opens: no screen.
        kNone = 22,
        // A message of the game's own (setNotice), wrapped in a popup box
        // until its OK is pressed. It follows kNone so that no number
        // changes its meaning.
        kNotice = 23,
        // "No moves" with the way back to the last board that could be
        // cleared offered on a button of its own.
        kNoMovesWayBack = 24,
        // A yes/no question over the board (setQuestion), answered on two
        // buttons of its own: QuestionYes and QuestionNo.
        kQuestion = 25,
        // The player's records: the totals and a table of the layouts, a
        // page at a time, for one difficulty.
        kStatistics = 26,
    };
    enum class PageAction { Start, Previous, Next, Close };

    static constexpr int kButtonSlots = 18;
    // Display rows of the values drawn on the level-completed page (level,
    // stages completed, bonus, score, rank) and on the game-completed page
    // (bonus, score, rank).
    static constexpr int kResultRows[5] = {306, 352, 398, 444, 490};
    static constexpr int kGameResultRows[3] = {408, 481, 536};
    // Popups that close by themselves stay this long (ms); long enough to
    // read the title and the line under it.
    static constexpr uint32_t kPopupTime = 3000;
    static constexpr uint32_t kResolutionPopupTime = 2500;
    // The popup with the way back stays long enough to choose it.
    static constexpr uint32_t kWayBackPopupTime = 6000;
    // Its button, from the popup's corner, and the text on it.
    static constexpr SDL_Rect kWayBackArea = {40, 120, 400, 38};
    static constexpr uint32_t kWayBackText = 471;
    // The question's two buttons, from the popup's corner, and their texts.
    static constexpr SDL_Rect kYesArea = {56, 122, 168, 38};
    static constexpr SDL_Rect kNoArea = {256, 122, 168, 38};
    static constexpr uint32_t kYesText = 481;
    static constexpr uint32_t kNoText = 482;
    // The notice keeps at most this much of a message (bytes).
    static constexpr size_t kNoticeLimit = 1000;

    // What the table says of one screen.
    struct Page {
        int32_t id;
        const char* backdrop;    // bag entry
        const char* layoutFile;  // under the data directory, or null
        const char* sound;       // under the data directory
        uint32_t timeout;        // ms, 0 = stays until closed
        bool largeFont;          // 36 points, dark ink, instead of 24, pale
    };
    // The page of screen n; null for a number that is no screen.
    static const Page* page(int n);

    // The screens show `player`'s record and figures.
    SplashScreen(int x, int y, int w, int h, const PlayerView& player, SpriteManager& sprites,
                 CommandTarget* target);
    ~SplashScreen() override;

    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Opens screen n; false for a number that is no screen or a backdrop
    // that cannot be loaded (then nothing is shown). The caller has ended
    // the screen before and enables this object afterwards.
    bool start(DirtyRectList& screen, int n);
    // Lets go of everything the open screen holds; always true.
    bool end();
    // False once a popup's time has run out.
    bool tick(DirtyRectList& screen) override;
    // Due when a popup's time runs out, a notice changes, or its billboard
    // or a button moves.
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    bool click(int x, int y) override;
    bool hover(int x, int y) override;
    // The clock of the popups' time-outs; tests hand in their own.
    void useTimer(std::unique_ptr<Timer> timer) { timer_ = std::move(timer); }
    // What plays each screen's sound; without it the screens are silent.
    void setAudio(AudioManager* audio) { audio_ = audio; }
    // What the open screen does for start, previous, next and close.
    bool pageAction(PageAction action);
    // Every selected toggle of the billboard goes back to normal.
    void clearSelection();
    // The message the notice screen (kNotice) shows; set it before opening
    // that screen. A notice already open shows the new one at the next tick.
    void setNotice(const std::string& text);
    const std::string& notice() const { return notice_; }
    // What the question screen (kQuestion) asks; set it before opening it.
    void setQuestion(const std::string& text) { question_ = text; }
    const std::string& question() const { return question_; }
    // The buttons the code draws on the open screen: the way back's, or
    // the question's yes and no.
    size_t drawnButtonCount() const { return drawnButtons_.size(); }
    const FramedButton& drawnButton(size_t i) const { return *drawnButtons_[i]; }

    int32_t screenId() const { return screenId_; }
    uint32_t timeout() const { return timeout_; }
    int32_t soundHandle() const { return soundHandle_; }
    Billboard* billboard() const { return billboard_.get(); }
    Sprite* backdrop() const { return backdrop_.get(); }
    TextLabel* font() const { return font_.get(); }
    TextButton* button(int slot) const;
    const HighScores::Table* highScoreLines() const { return highScoreLines_.get(); }
    // Where the high-score table stands, in display coordinates, and its
    // labels as drawn: the place, the name and the score of each row.
    SDL_Rect highScoreBox() const;
    size_t valueLabelCount() const { return valueLabels_.size(); }
    const TextLabel& valueLabel(size_t i) const { return *valueLabels_[i]; }
    // The texts of the result rows as the open screen shows them.
    const std::vector<std::string>& resultTexts() const { return results_; }
    // The lines the code sets over the open screen besides its rows: the
    // notice's message, or a stage's end on the level-completed page. Each
    // label holds its line, placed.
    size_t paragraphLineCount() const { return paragraph_.size(); }
    const TextLabel& paragraphLine(size_t i) const { return *paragraph_[i]; }
    // Where the notice's message may go, in display coordinates.
    SDL_Rect noticeArea() const;
    // The folder of the won wallpapers as the level-completed page writes it.
    std::string wallpaperFolderText() const;

    // The layout the layout choice shows (a Journey level, 0 to 64); an
    // open layout choice shows a new one at the next tick.
    void showLayoutChoice(int layout);
    int layoutChoice() const { return layoutChoice_; }
    // The layout the level-completed page names: the one just cleared, or
    // on the Journey the record's level; -1 when there is none to name.
    int completedLayout() const;
    // The statistics' page (0 to 4) and difficulty (0 to 2) shown; a step
    // turns the page or the difficulty round, and an open statistics
    // screen shows it at the next tick. Each opening starts at the first
    // page, on the difficulty in play.
    void turnStatisticsPage(int step);
    void stepStatisticsDifficulty(int step);
    int statisticsPage() const { return statisticsPage_; }
    int statisticsDifficulty() const { return statisticsDifficulty_; }
    // The texts the code sets on the layout choice, the level-completed
    // page and the statistics, each in its box; null on other screens.
    const TextSheet* sheet() const { return sheet_.get(); }

private:
    SpriteManager& sprites_;
    void _loadFontAndButtons(const std::string& dataDirectory);
    bool _createButtonText(int slot, const SDL_Rect& area, int captionX, Command command, uint32_t captionId);
    std::vector<std::string> _resultTexts() const;
    // What the level-completed page says over its rows: after a stage's
    // last level, the stage and where its wallpaper went; else nothing.
    std::string _stageWonText() const;
    // `text` set centred in `area` (display coordinates) in the largest of
    // the paragraph sizes that holds it all, or cut short in the smallest.
    void _layOutParagraph(const std::string& text, const SDL_Rect& area);
    void _renderResults(DirtyRectList& screen);
    // The table's rows set once as the screen opens: it does not change
    // while the screen is up.
    void _layOutHighScores();
    void _renderHighScores(DirtyRectList& screen);
    // The texts of the sheet for the open screen, placed from the
    // backdrop's corner.
    void _layOutSheet();
    void _layOutLayoutChoice(const Point& origin);
    void _layOutCompletedLayout(const Point& origin);
    // What the level-completed page says a clear beat, a line each; empty
    // when it beat nothing.
    std::string _beatenText() const;
    bool _request(const Request& asked);
    bool _command(Command code);

    int32_t screenId_ = kNone;
    uint32_t timeout_ = 0;
    int32_t soundHandle_ = -1;
    std::unique_ptr<Sprite> backdrop_;
    std::unique_ptr<Billboard> billboard_;
    // The buttons the code draws: the way back's on the popup that offers
    // it, the answers on the question.
    std::vector<std::unique_ptr<FramedButton>> drawnButtons_;
    std::vector<std::unique_ptr<FramedButton>> retiredDrawnButtons_;
    // A framed button at `area` from the popup's corner, sending `command`,
    // its caption the text `captionId`.
    void _addDrawnButton(const SDL_Rect& area, const Point& corner, Command command, uint32_t captionId);
    std::unique_ptr<TextLabel> font_;
    std::array<std::unique_ptr<TextButton>, kButtonSlots> buttons_;
    std::unique_ptr<HighScores::Table> highScoreLines_;
    // One label a drawn value, so that each is rendered once, not a frame.
    std::vector<std::unique_ptr<TextLabel>> valueLabels_;
    std::vector<std::string> results_;
    std::vector<std::unique_ptr<TextLabel>> paragraph_;
    std::string notice_;
    bool noticeChanged_ = false;
    std::string question_;
    std::unique_ptr<TextSheet> sheet_;
    bool sheetChanged_ = false;
    int layoutChoice_ = 0;
    int statisticsPage_ = 0;
    int statisticsDifficulty_ = 0;
    // A button's command may close its own screen while the button is still
    // being pressed: what a closed screen held lives on until the next tick.
    std::vector<std::unique_ptr<Billboard>> retiredBillboards_;
    std::vector<std::unique_ptr<TextButton>> retiredButtons_;
    std::unique_ptr<Timer> timer_ = std::make_unique<Timer>();
    const PlayerView& player_;
    AudioManager* audio_ = nullptr;
    CommandTarget* target_;
};
