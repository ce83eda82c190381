/*
 * Answers the keys the reel machines share and tells the caller whether the key was one of them.
 */
#include "machines/reel_game.h"

bool ReelGame::commonKey(int ch) {
    switch (ch) {
        case 27:
            keyCue(KeyCue::Button);
            switchTo(kLobbyId);
            return true;
        case '.':
        case '>':
            if (!paytableOpen && !otherViewOpen() && pageMayOpen()) {
                keyCue(KeyCue::Click);
                setPaytableOpen(true);
            }
            // The key counts as handled even when the page may not open, so the caller does not go
            // on to try it as its own.
            return true;
        case ',':
        case '<':
            if (paytableOpen) {
                keyCue(KeyCue::Click);
                setPaytableOpen(false);
            } else if (otherViewOpen()) {
                keyCue(KeyCue::Click);
                closeOtherView();
            }
            return true;
        default:
            return false;
    }
}
