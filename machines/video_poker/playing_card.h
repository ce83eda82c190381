#pragma once
// A playing card of the video poker deck. The machine owns one object per card and deals pointers to
// them; the blank card (face down) marks a position to be replaced at the draw.
namespace video_poker {

// Ranks 1-13 are two ... ace (1 = two, 9 = ten, 10 = jack, 11 = queen, 12 = king, 13 = ace).
inline constexpr int kTwo = 1;
inline constexpr int kTen = 9;
inline constexpr int kJack = 10;
inline constexpr int kKing = 12;
inline constexpr int kAce = 13;
// Suits.
inline constexpr int kHearts = 1;
inline constexpr int kClubs = 2;
inline constexpr int kDiamonds = 3;
inline constexpr int kSpades = 4;
inline constexpr int kJokerSuit = 5;

}  // namespace video_poker

class Card {
public:
    Card(int rank, int suit, int faceUp) : rank(rank), suit(suit), faceUp(faceUp) {}
    virtual ~Card() = default;

    int rank = 0;    // 1-13; 0 on the blank card
    int suit = 0;    // 1-5 (5 the joker); 0 on the blank card
    int faceUp = 0;  // 0 only on the blank card, drawn as a card back
};
