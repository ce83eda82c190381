/*
 * Runs the screen where a player is registered, picked, deleted, refilled and sent on to another
 * screen. Two copies of the player are kept: record, which the screen shows, and currentPlayer,
 * which sets the volume and decides whether there is a player; actions that change the player end
 * with the two equal. Clicks go first to the registration card, then to the delete popup, and
 * after that to the buttons and the list. The list mirrors the save folder and is rebuilt after a
 * player is created or deleted.
 */
#include "casino/cashier.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "casino/bitmap_font.h"
#include "casino/save_files.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/sound.h"
#include "engine/window.h"

namespace {

constexpr uint32_t kBlinkMs = 750;
constexpr int kListRowHeight = 23;

std::string displayName(const PlayerRecord& r) {
    return std::string(r.firstName) + " " + r.lastName;
}

std::string upperCase(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char above 127 can be
    // negative, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Cuts the text to one byte less than the field; the zero fill supplies the terminator and leaves
// no bytes of an older, longer name behind it.
void copyField(char (&field)[kTextFieldSize], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

}  // namespace

bool isNameCharacter(int c) {
    return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void RegistrationCard::typeKey(int c) {
    std::string& input = activeField == 1 ? firstNameInput : lastNameInput;
    if (c == VK_BACK) {
        // pop_back on an empty string is undefined, so the test has to stay.
        if (!input.empty()) input.pop_back();
    } else if (c == VK_TAB) {
        activeField = activeField == 1 ? 2 : 1;
    } else if (isNameCharacter(c) && input.size() < kMaxNameLength) {
        input.push_back(static_cast<char>(c));
    }
}

void RegistrationCard::clear() {
    firstNameInput.clear();
    lastNameInput.clear();
    salutationChoice = -1;
    activeField = 1;
}

int playerListRow(int x, int y) {
    if (!pointInBox(x, y, Box{41, 71, 261, 342})) return -1;
    // Rows are 23 pixels high from y = 71, as draw places them: y = 100 gives 29 / 23 = 1, the
    // second row. Fifteen rows would take 345 pixels and the box has 342, so the last row is a
    // little shorter.
    const int row = (y - 71) / kListRowHeight;
    return row >= 0 && row < kMaxListedPlayers ? row : -1;
}

std::vector<SavedPlayer> listSavedPlayerFiles() {
    std::vector<std::string> names = listSaveFiles();
    std::sort(names.begin(), names.end());
    std::vector<SavedPlayer> players;
    for (const std::string& name : names) {
        // Counts players that loaded, so unusable files take no place among the 15.
        if (players.size() == kMaxListedPlayers) break;
        // A name longer than the record's field could not be stored back, and would save elsewhere.
        if (name.size() >= kTextFieldSize || !isBareSaveFileName(name)) continue;
        PlayerRecord scratch{};
        if (readPlayerFile(name, scratch) != SaveLoadResult::Loaded) continue;
        players.push_back({displayName(scratch), name});
    }
    return players;
}

// Opens on whoever currentPlayer holds. Without a player the registration card comes up at once
// with a welcome; for a poor player only a flag is set, and tick speaks the line after drawing.
CashierScreen::CashierScreen() {
    id = kCashierScreenId;
    record = currentPlayer;
    listSavedPlayers();
    blinkTime = timeGetTime();
    if (!hasPlayer()) {
        speak("welcometothe.wav");
        registrationOpen = 1;
    } else if (needsRefill(record.bankroll)) {
        needMoneyPending = 1;
    }
}

CashierScreen::~CashierScreen() {
    CashierScreen::releaseImages();
    voice.release();
}

// Drops the pictures but leaves the three fonts, which releaseImages frees.
int CashierScreen::resetImages() {
    Screen::resetImages();
    background.reset();
    buttonsHover.reset();
    registrationCard.reset();
    creditsHover.reset();
    deleteHover.reset();
    salutationTick.reset();
    doneReady.reset();
    cancelHover.reset();
    textCursor.reset();
    deletePopup.reset();
    deletePopupHover.reset();
    cursorPicture.reset();
    return 0;
}

int CashierScreen::releaseImages() {
    Screen::releaseImages();
    CashierScreen::resetImages();
    listFont.reset();
    textFont.reset();
    moneyFont.reset();
    return 0;
}

int CashierScreen::loadImages() {
    Screen::loadImages();
    background = loadPicture("..\\gfx\\Cashier\\Cashier.psd");
    buttonsHover = loadPicture("..\\gfx\\Cashier\\CashierMO.psd");
    registrationCard = loadPicture("..\\gfx\\Cashier\\registrationCard.psd", true);
    cursorPicture = loadPicture("..\\gfx\\Cursors\\Cursor.psd", true);
    creditsHover = loadPicture("..\\gfx\\Cashier\\creditsMO.psd");
    deleteHover = loadPicture("..\\gfx\\Cashier\\deletePlayerMO.psd");
    salutationTick = loadPicture("..\\gfx\\Cashier\\checkBoxChecked.psd");
    doneReady = loadPicture("..\\gfx\\Cashier\\doneReady.psd");
    cancelHover = loadPicture("..\\gfx\\Cashier\\exitMO.psd");
    textCursor = loadPicture("..\\gfx\\Cashier\\Cursor7x17.psd", true);
    deletePopup = loadPicture("..\\gfx\\Popups\\CharacterDelete.psd", true);
    deletePopupHover = loadPicture("..\\gfx\\Popups\\CharacterDeleteMO.psd", true);
    listFont = std::make_unique<PlayerBoxFont>(&display, "..\\Fonts\\PlayerBoxFont.psd", 23, 21);
    listFont->setColor(0, 0, 0);
    textFont = std::make_unique<Font15x15>(&display, "..\\Fonts\\Font15X15.psd", 15, 15);
    textFont->setColor(255, 255, 255);
    moneyFont = std::make_unique<CashierFont>(&display, "..\\Fonts\\CashierFont23x35.psd", 23, 35);
    moneyFont->setColor(247, 0, 0);
    return 0;
}

// One Sound serves all the cashier's lines, so the former line is released before the next is
// loaded.
void CashierScreen::speak(const char* file) {
    voice.release();
    voice.load(&soundSystem, std::string("..\\sounds\\Cashier\\") + file, 1);
    playSound(&voice, currentPlayer.soundVolume);
}

void CashierScreen::listSavedPlayers() {
    // Every slot is emptied first: an empty file name marks a row without a player, and a shorter
    // new list would otherwise leave old names at its end.
    for (int i = 0; i < kMaxListedPlayers; ++i) {
        playerNames[i].clear();
        playerFiles[i].clear();
    }
    const std::vector<SavedPlayer> players = listSavedPlayerFiles();
    playerCount = static_cast<int>(players.size());
    for (int i = 0; i < playerCount; ++i) {
        playerNames[i] = players[i].displayName;
        playerFiles[i] = players[i].fileName;
    }
}

// Reads into a scratch record, so a file that no longer loads leaves the present player untouched.
// Nothing is saved here, neither the player left behind nor the last-player note, which is written
// on leaving for the statistics, the prize vault or the lobby.
void CashierScreen::selectPlayer(int index) {
    if (index < 0 || index >= kMaxListedPlayers || playerFiles[index].empty()) return;
    PlayerRecord scratch{};
    if (readPlayerFile(playerFiles[index], scratch) != SaveLoadResult::Loaded) return;
    // The file's own name, not the one stored inside it: a copied or renamed save keeps to its file.
    copyField(scratch.saveFileName, playerFiles[index]);
    scratch.loadMarker = 0;
    // Greets only on a change of file; clicking the player already in use reloads the save
    // silently. record still holds the former player here, so the test must come before the
    // assignment below.
    if (std::strcmp(scratch.saveFileName, record.saveFileName) != 0) {
        if (scratch.salutation == 1) speak("lobybaks.wav");
        if (scratch.salutation == 2) speak("lobybakm.wav");
    }
    record = scratch;
    currentPlayer = record;
}

// The file is written before the list is rebuilt, because the list is read from the folder. The
// card is cleared once its inputs have gone into the record, so it is empty the next time it
// opens.
void CashierScreen::createPlayer() {
    PlayerRecord created{};
    buildNewPlayerRecord(created, card.firstNameInput, card.lastNameInput, card.salutationChoice);
    savePlayerFile(created);
    card.clear();
    listSavedPlayers();
    record = created;
    currentPlayer = record;
}

void CashierScreen::writeLastPlayerInfo() {
    // The working copy wins: a change made to currentPlayer alone is lost here unless it was
    // copied to record before.
    currentPlayer = record;
    // The note must name a file that holds this player: a save that fails (read-only folder, full disk)
    // leaves the old note, so the next start does not look for a file that was never written.
    if (savePlayerFile(record)) ::writeLastPlayerInfo(record.saveFileName);
}

// Returns 0 while the refill line is waiting, under the same condition tick tests; tick then
// lowers the flag, or this would go on asking for frames without a pause. Otherwise the sooner of
// the base screen's step and the next blink counts.
uint32_t CashierScreen::msUntilNextStep(uint32_t now) const {
    // The caret blinks whether or not the card shows it.
    if (needMoneyPending && hasPlayer() && needsRefill(record.bankroll)) return 0;
    return std::min(msUntilBaseStep(now), msUntilAfter(now, blinkTime, kBlinkMs));
}

int CashierScreen::tick() {
    draw();
    if (needMoneyPending && hasPlayer() && needsRefill(record.bankroll)) {
        speak("lobyneed.wav");
        needMoneyPending = 0;
    }
    return 0;
}

int CashierScreen::draw() {
    const uint32_t now = timeGetTime();
    // Unsigned subtraction stays right when timeGetTime wraps after about 49.7 days.
    if (now - blinkTime > kBlinkMs) {
        blinkOn = !blinkOn;
        blinkTime = now;
    }
    drawPicture(background.get(), 0, 0);

    if (textFont) {
        textFont->drawText(upperCase(displayName(record)), 461, 121);
        textFont->drawText(record.accountNumber, 461, 174);
        textFont->drawText(record.creationDate, 663, 174);
    }
    if (moneyFont) {
        moneyFont->drawTextInRect(BitmapFont::formatDollars(record.bankroll), bankrollRect, 1, 1);
        moneyFont->drawTextInRect(BitmapFont::formatThousands(record.vipPoints), vipRect, 1, 1);
    }
    if (listFont) {
        // setColor fills the whole sheet, so black is put back afterwards for the names typed on
        // the card, which use the same font.
        listFont->setColor(39, 26, 50);
        // The list is filled from the front without gaps, so the first empty file name ends it.
        for (int row = 0; row < kMaxListedPlayers && !playerFiles[row].empty(); ++row) {
            listFont->drawText(playerNames[row], 50, 71 + kListRowHeight * row);
        }
        listFont->setColor(0, 0, 0);
    }
    // The order is the depth: popup and card cover the list, the hover pictures cover both, and
    // the cursor comes last.
    if (deletePopupOpen) drawPictureAlpha(deletePopup.get(), kDeletePopup.x, kDeletePopup.y);
    if (registrationOpen) {
        drawPictureAlpha(registrationCard.get(), 157, 145);
        if (isCardReady()) drawPicture(doneReady.get(), 365, 333);
        if (listFont) {
            listFont->drawText(card.firstNameInput, 330, 249);
            listFont->drawText(card.lastNameInput, 330, 297);
        }
        if (card.salutationChoice == 1) drawPicture(salutationTick.get(), 506, 237);
        if (card.salutationChoice == 2) drawPicture(salutationTick.get(), 506, 285);
        if (blinkOn && listFont) {
            const bool first = card.activeField == 1;
            // The caret stands right after the typed text: an input 40 pixels wide puts it at x =
            // 370.
            const int width = listFont->textWidth(first ? card.firstNameInput : card.lastNameInput);
            drawPictureAlpha(textCursor.get(), 330 + width, first ? 249 : 297);
        }
    }
    Screen::draw();
    drawHover();
    drawCursor();
    return 0;
}

int CashierScreen::drawHover() {
    Screen::drawHover();
    if (panelShown()) return 0;
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    if (deletePopupOpen) {
        for (const Box* box : {&deleteYesBox, &deleteNoBox}) {
            // The popup's boxes are relative to its corner: Yes at (44, 60) lies at (106, 340) on
            // the screen, with the popup at (62, 280).
            if (pointInBoxOffset(mx, my, box->x, box->y, box->w, box->h, kDeletePopup.x, kDeletePopup.y)) {
                drawSheetBoxAlpha(deletePopupHover.get(), *box, kDeletePopup);
                break;
            }
        }
    }
    if (registrationOpen) {
        if (pointInBox(mx, my, cancelBox)) drawPicture(cancelHover.get(), 225, 340);
        return 0;
    }
    // The boxes overlap slightly: the account box reaches 161 + 161 = 322 while the statistics box
    // starts at 321, and the prize vault box runs into the lobby box. The first hit wins, in the
    // order handleClick tests them, so the lit button is the one a click would take.
    for (const Box* box : {&newPlayerBox, &accountBox, &statsBox, &prizeVaultBox, &lobbyBox}) {
        if (pointInBox(mx, my, *box)) {
            drawSheetBox(buttonsHover.get(), *box);
            return 0;
        }
    }
    if (pointInBox(mx, my, creditsBox)) {
        drawPicture(creditsHover.get(), 641, 572);
    } else if (pointInBox(mx, my, deletePlayerBox)) {
        drawPicture(deleteHover.get(), 119, 415);
    }
    return 0;
}

int CashierScreen::handleClick(int x, int y) {
    // While the card is open it swallows every click, also one that hits none of its boxes, so
    // nothing behind it reacts. The delete popup below does the same.
    if (registrationOpen) {
        if (pointInBox(x, y, firstNameBox)) {
            card.activeField = 1;
        } else if (pointInBox(x, y, lastNameBox)) {
            card.activeField = 2;
        } else if (pointInBox(x, y, salutationBox1)) {
            card.salutationChoice = 1;
        } else if (pointInBox(x, y, salutationBox2)) {
            card.salutationChoice = 2;
        } else if (pointInBox(x, y, doneBox) && isCardReady()) {
            // Reached only with a first name and a salutation; a last name is optional.
            // createPlayer also clears the card, so just the flag is left to lower.
            createPlayer();
            registrationOpen = 0;
        } else if (pointInBox(x, y, cancelBox)) {
            card.clear();
            registrationOpen = 0;
        }
        return 0;
    }
    if (deletePopupOpen) {
        if (pointInBoxOffset(x, y, deleteNoBox.x, deleteNoBox.y, deleteNoBox.w, deleteNoBox.h, kDeletePopup.x,
                             kDeletePopup.y)) {
            playClickSound();
            deletePopupOpen = 0;
        } else if (pointInBoxOffset(x, y, deleteYesBox.x, deleteYesBox.y, deleteYesBox.w, deleteYesBox.h,
                                    kDeletePopup.x, kDeletePopup.y)) {
            playClickSound();
            // The file goes first, since the list is rebuilt from the folder.
            deletePlayerFile(record.saveFileName);
            listSavedPlayers();
            // Defaults first: should the next save fail to load, no player is left rather than the deleted
            // one.
            initPlayerRecord(record);
            if (playerCount > 0) selectPlayer(0);
            // selectPlayer has already done this when it succeeded. The line is for an empty list
            // or a save that did not load, when currentPlayer would still be the deleted player.
            currentPlayer = record;
            deletePopupOpen = 0;
        }
        return 0;
    }
    // With 15 players listed the button does nothing, as a further player would have no row.
    if (pointInBox(x, y, newPlayerBox) && playerCount < kMaxListedPlayers) {
        playButtonSound();
        registrationOpen = 1;
    } else if (pointInBox(x, y, accountBox) && hasPlayer()) {
        playButtonSound();
        // A bankroll of 500 becomes 3000 and is saved at once; one of 501 only gets the spoken
        // reply.
        if (needsRefill(currentPlayer.bankroll)) {
            currentPlayer.bankroll += kRefillAmount;
            savePlayerFile(currentPlayer);
            speak("2500hasbeen.wav");
        } else {
            speak("youraccount.wav");
        }
        // The refill was made on currentPlayer. Without this copy the screen would show the old
        // amount, and writeLastPlayerInfo would put it back on leaving.
        record = currentPlayer;
    } else if (pointInBox(x, y, statsBox) && hasPlayer()) {
        playButtonSound();
        writeLastPlayerInfo();
        requestSwitch(kStatsScreenId);
    } else if (pointInBox(x, y, prizeVaultBox) && hasPlayer()) {
        playButtonSound();
        writeLastPlayerInfo();
        requestSwitch(kPrizeVaultScreenId);
    } else if (pointInBox(x, y, lobbyBox) && hasPlayer()) {
        playButtonSound();
        // A salutation other than 1 or 2 gets no farewell. The line does not go through speak
        // because it has to finish before the switch is requested; the destructor releases voice.
        const char* line = record.salutation == 1   ? "lobyluks.wav"
                           : record.salutation == 2 ? "lobylukm.wav"
                                                    : nullptr;
        if (line) {
            voice.release();
            voice.load(&soundSystem, std::string("..\\sounds\\Cashier\\") + line, 1);
            playSoundAndWait(&voice, currentPlayer.soundVolume);
        }
        writeLastPlayerInfo();
        requestSwitch(kLobbyScreenId);
    } else if (const int row = playerListRow(x, y); row >= 0) {
        // An empty row still clicks, but selectPlayer ignores it.
        playClickSound();
        selectPlayer(row);
    } else if (pointInBox(x, y, deletePlayerBox) && record.saveFileName[0] != '\0') {
        playClickSound();
        deletePopupOpen = 1;
    } else if (pointInBox(x, y, creditsBox)) {
        // Needs no player and saves nothing, unlike the other ways out.
        requestSwitch(kCreditsScreenId);
    }
    return 0;
}

int CashierScreen::handleKey(int character) {
    if (registrationOpen) card.typeKey(character);
    return 0;
}
