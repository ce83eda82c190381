#pragma once
// The cashier: players are registered, chosen and deleted here, a poor player's bankroll is refilled,
// and the player leaves for the lobby, the statistics, the prize vault or the credits. It is the only
// writer of "..\LastPlayerInfo.cfg".
#include <memory>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "casino/screen.h"

class CashierFont;
class Font15x15;
class PlayerBoxFont;

constexpr int kMaxListedPlayers = 15;
constexpr int kMaxNameLength = 10;
constexpr int kRefillLimit = 500;  // a bankroll at or below this is refilled
constexpr int kRefillAmount = 2500;

// The registration card's inputs and the keys they take.
struct RegistrationCard {
    std::string firstNameInput;
    std::string lastNameInput;
    int salutationChoice = -1;  // 1, 2, or -1 for none
    int activeField = 1;        // 1 first name, 2 last name

    // Backspace removes the last character of the active input, Tab switches fields, and a letter or
    // a space is appended while the input holds fewer than 10 characters; anything else is ignored.
    void typeKey(int character);
    // A first name and a salutation.
    bool isReady() const { return !firstNameInput.empty() && salutationChoice != -1; }
    void clear();
};
bool isNameCharacter(int character);

// The row of the player list under a point, 0-14, or -1 outside the list.
int playerListRow(int x, int y);
// The account button refills a bankroll of $500 or less by $2,500.
inline bool needsRefill(int bankroll) {
    return bankroll <= kRefillLimit;
}

struct SavedPlayer {
    std::string displayName;  // first name, a space, last name
    std::string fileName;
};
// The saves in "..\SavedGames\" in file-name order (a directory listing's order is arbitrary), leaving out
// names that do not fit the record's 24-byte field and files that are not loadable saves; at most 15.
std::vector<SavedPlayer> listSavedPlayerFiles();

class CashierScreen : public Screen {
public:
    static constexpr Point kDeletePopup{62, 280};

    CashierScreen();
    ~CashierScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int tick() override;
    uint32_t msUntilNextStep(uint32_t now) const override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override;
    int handleKey(int character) override;

    void listSavedPlayers();
    void createPlayer();
    void selectPlayer(int index);
    // Saves the working copy as the current player and, once that save succeeded, names it in
    // "..\LastPlayerInfo.cfg".
    void writeLastPlayerInfo();
    bool isCardReady() const { return card.isReady(); }

    int registrationOpen = 0;
    int needMoneyPending = 0;
    RegistrationCard card;

    std::unique_ptr<PlayerBoxFont> listFont;
    std::unique_ptr<Font15x15> textFont;
    std::unique_ptr<CashierFont> moneyFont;

    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> buttonsHover;
    std::unique_ptr<Surface> registrationCard;
    std::unique_ptr<Surface> creditsHover;
    std::unique_ptr<Surface> deleteHover;
    std::unique_ptr<Surface> salutationTick;
    std::unique_ptr<Surface> doneReady;
    std::unique_ptr<Surface> cancelHover;
    std::unique_ptr<Surface> textCursor;
    std::unique_ptr<Surface> deletePopup;
    std::unique_ptr<Surface> deletePopupHover;

    // x, y, width, height
    Box newPlayerBox{0, 461, 160, 115};
    Box accountBox{161, 462, 161, 115};
    Box statsBox{321, 462, 159, 114};
    Box prizeVaultBox{481, 462, 159, 114};
    Box lobbyBox{638, 462, 162, 110};
    Box creditsBox{641, 572, 145, 24};
    Box firstNameBox{218, 245, 287, 24};
    Box lastNameBox{218, 293, 287, 24};
    Box salutationBox1{509, 239, 30, 31};
    Box salutationBox2{509, 287, 30, 31};
    Box doneBox{365, 334, 101, 42};
    Box cancelBox{225, 340, 81, 21};
    Box deletePlayerBox{115, 410, 114, 24};
    Box playerListBox{41, 71, 261, 342};
    Box deleteYesBox{44, 60, 35, 15};  // relative to the popup
    Box deleteNoBox{133, 61, 31, 14};
    // edges
    Rect bankrollRect{334, 358, 545, 412};
    Rect vipRect{566, 358, 777, 412};

    std::string playerNames[kMaxListedPlayers];
    std::string playerFiles[kMaxListedPlayers];
    int playerCount = 0;

    PlayerRecord record{};  // the working copy of the current player

    int blinkOn = 0;
    uint32_t blinkTime = 0;
    int deletePopupOpen = 0;
    Sound voice;

private:
    void speak(const char* file);
    bool hasPlayer() const { return currentPlayer.firstName[0] != '\0'; }
};
