// Every block of the data table as its own constant array, in stored order. Each
// conversation keeps its terminator (txt1 "#") as its last record.
#include "game/frame/datatable.h"

// Not in numeric order: the walks go by table order, so it decides which of two
// held keys wins.
const KeyNameEntry KeyNameTable[kKeyNameCount] = {
    {8, "Backspace"}, {9, "Tab"}, {13, "Return"}, {13, "Enter"}, {19, "Pause"},
    {20, "Caps Lock"}, {27, "Escape"}, {32, "Space"}, {33, "Page Up"}, {34, "Page Down"},
    {35, "End"}, {36, "Home"}, {37, "Cursor (Left)"}, {38, "Cursor (Up)"},
    {39, "Cursor (Right)"}, {40, "Cursor (Down)"}, {45, "Insert"}, {46, "Delete"},
    {47, "Help"}, {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"},
    {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"}, {65, "A"}, {66, "B"}, {67, "C"},
    {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"}, {74, "J"},
    {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"},
    {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"},
    {89, "Y"}, {90, "Z"}, {91, "Cmd (Left)"}, {92, "Cmd (Right)"}, {96, "Numpad 0"},
    {97, "Numpad 1"}, {98, "Numpad 2"}, {99, "Numpad 3"}, {100, "Numpad 4"},
    {101, "Numpad 5"}, {102, "Numpad 6"}, {103, "Numpad 7"}, {104, "Numpad 8"},
    {105, "Numpad 9"}, {106, "Numpad *"}, {107, "Numpad +"}, {109, "Numpad -"},
    {110, "Numpad ."}, {111, "Numpad /"}, {112, "F1"}, {113, "F2"}, {114, "F3"},
    {115, "F4"}, {116, "F5"}, {117, "F6"}, {118, "F7"}, {119, "F8"}, {120, "F9"},
    {121, "F10"}, {122, "F11"}, {123, "F12"}, {144, "Num Lock"}, {145, "Scroll Lock"},
    {160, "Shift (Left)"}, {161, "Shift (Right)"}, {162, "Control (Left)"},
    {163, "Control (Right)"}, {164, "Alt (Left)"}, {165, "Alt (Right)"}, {192, "Tilde"},
    {189, "Minus"}, {187, "Equals"}, {219, "Bracket (Open)"}, {221, "Bracket (Close)"},
    {226, "Backslash"}, {186, "Semi-colon"}, {222, "Quote"}, {188, "Comma"},
    {190, "Period"}, {191, "Slash"}, {255, "n/a"},
};

namespace {

// Pairs an array with the name and kind under which the table lists it. Taking the array by
// reference lets the compiler deduce N, so the count follows the initialiser when a record is
// added or removed; a bare pointer would not match. The kind is not derived from T: the caller
// must pass the one that fits, because Next casts the untyped pointer back on the strength of that
// kind alone.
template <class T, std::size_t N>
constexpr DataBlockInfo Block(const char* name, BlockKind kind, const T (&records)[N]) {
  // The array decays to a pointer to its first record and loses its type in const void*. Nothing
  // is copied, so the entry stays valid because the arrays live for the whole run. The values
  // follow the member order of DataBlockInfo. For the second-chance text N is 4; for a
  // conversation of four bubbles it is 5, the terminator being counted.
  return {name, kind, records, N};
}

// FadeAtEnergyLoss shows these one more at a time, and SecondChancePage puts line n at 12 + 2 * n,
// so the four land at 14, 16, 18 and 20. A fifth line stored here would stay unseen until
// kSecondChanceLines grows with it; with one line fewer, the last read would answer the empty
// text. The two leading spaces are part of the text and indent the continuation lines.
const char* const SecondChanceTextData[] = {
    "At the moment of your unfortunate accident, the",
    "  OMBREL detects your distress and bends the",
    "  time/space continuum and thereby gives you",
    "  a rare chance to try things one more time.",
};

// Four bubbles and the terminator, five records in all. After RestoreData, four reads give the
// bubbles and the fifth gives the stored "#". A sixth finds the index at 5, equal to the count, so
// it answers a made-up terminator and leaves the index there. The delays climb through the whole
// block, 60, 180, 300, 360, instead of starting afresh for each bubble, and the terminator carries
// the last one plus one.
const ConversationRecord OmbrelConversation5Data[] = {
    {6, 2, 2, 60, "Phew, that was tense Pelka", "But we did it!", 0},
    {7, 5, 2, 180, "Tobble fixed the circuits", "and we can go back to Earth", 0},
    {8, 8, 2, 300, "Destination ...", "... South Brindle.", 0},
    {24, 11, 2, 360, "I hope you're right, Ostrel", "...for a change.", 1},
    {1, 1, 1, 361, "#", "#", 0},
};

// Nine bubbles and the terminator. `lines` says how many of the texts are filled: the record at
// delay 580 has 1 and an empty txt2, its neighbours have 2. Keep the empty string when a bubble
// has one line. If it were left out of a record whose speaker is 0, the row would still compile,
// with the 0 taken as a null txt2 and the speaker set to zero by default.
const ConversationRecord OmbrelConversation1Data[] = {
    {25, 3, 2, 60, "Master?", "...you are missed.", 2},
    {2, 6, 2, 180, "Tobble you silly dog", "...I'm right here.", 0},
    {24, 7, 2, 300, "No Master", "I have an important message for you.", 2},
    {3, 10, 2, 390, "Ahh, silly dog.", "I should check your speech circuits.", 0},
    {30, 13, 2, 450, "Master...", "...the message.", 2},
    {3, 4, 1, 580, "Ahh, right. What is it?", "", 0},
    {23, 6, 2, 660, "The Ombrel intercepted a distress signal", "from a Space Station in orbit.",
     2},
    {24, 9, 2, 720, "You should check it out...", "...people could be in danger there.", 2},
    {3, 11, 2, 840, "Yes, yes...", "I'll look into it.", 0},
    {1, 1, 1, 841, "#", "#", 0},
};

// Seven bubbles and the terminator, shared by speakers 0 and 1. The y values run down to 12 by
// delay 420 and start again from 6 at delay 550, so a new bubble can take a place used earlier in
// the same conversation. When a record is inserted, its delay has to fit between those of its
// neighbours to keep the rising order.
const ConversationRecord OmbrelConversation2Data[] = {
    {25, 3, 2, 60, "Ostrel?", "...already back?", 1},
    {2, 6, 2, 180, "Yes, but I accidentally released", "the metraxmen from their sleep.", 0},
    {3, 9, 2, 210, "So I  need to go back to Space Station Halcyne...",
     "something awful is about to happen there!", 0},
    {28, 12, 1, 420, "The Space Station..to do what?", "", 1},
    {2, 6, 1, 550, "To do what a Keldrian has to do...", "", 0},
    {30, 9, 1, 660, "Just hurry back Ostrel.", "", 1},
    {32, 11, 1, 690, "...I need that time off soon.", "", 1},
    {1, 1, 1, 691, "#", "#", 0},
};

// Four bubbles and the terminator. The last two, at delays 280 and 400, share x 24 and speaker 2
// and differ in y, 8 against 11, so one speaker's longer message is split over two records because
// a record of this type holds two texts at most.
const ConversationRecord OmbrelConversation3Data[] = {
    {14, 4, 1, 60, "Master! Something happened while you were away.", "", 2},
    {6, 6, 1, 160, "Do tell, Tobble. What happened?", "", 0},
    {24, 8, 2, 280, "I received a distress signal.", "from Ystra.", 2},
    {24, 11, 2, 400, "Perhaps you should go there", "and see what's going on?", 2},
    {1, 1, 1, 401, "#", "#", 0},
};

// Ten lines without an end mark, so a reader has to stop by count. The " " entries are blank rows
// of the page and count as records. They differ from the empty text, which ReadDataLine answers
// once the block is used up: the eleventh read gives that, while the third gives a single space.
const char* const Room40PageData[] = {
    "As the goldfishbowl breaks so does the last ounces of",
    "Grendak's sanity, and he can only see the loss of his Precious.",
    " ",
    "In a moment of inspiration, Strel casually points to",
    "The Quassids as perpetrators of this vile act...",
    " ",
    "Enraged, Grendak attacks The Quassids, smashing the lab and",
    "conveniently manages to electrocute himself and his victims...",
    " ",
    "Press enter to continue",
};

// Nine lines, the closing " " included, so the prompt is the eighth line and not the last. The
// spaces in front of the prompt belong to the text and set it in from the left edge; nothing in
// ReadDataLine trims them.
const char* const MetraxIntermissionPage1Data[] = {
    "At the press of a few keys the room suddenly starts getting",
    "warmer. Ice starts cracking and melting all over the place.",
    "Within a few minutes something begins to stir in the",
    "cryo-chambers...",
    "METRAXMEN, awake now, claws their way out of their pods...",
    "...they approach you.",
    " ",
    "         Press enter to continue.",
    " ",
};

// Eight lines, one fewer than the first page, as no blank row follows the prompt; a line count
// that fits one page does not fit the other. Reading on from the first page does not lead here,
// since Next stops at the end of its block: the second page needs its own RestoreData. The growing
// indents of the three "No ..." lines make them step to the right.
const char* const MetraxIntermissionPage2Data[] = {
    "Who dares to disturb our slumber.",
    "Ahh, Ostrel. Your time has finally come and you",
    "will soon cease to exist and will become like us.",
    "No feelings.",
    "             No meddling.                   ",
    "                          No pesky Ostrel...",
    " ",
    "         Press enter to continue.",
};

// Nine bubbles and the terminator. Speaker 9 is the voice that calls itself the council, and
// speaker 0 the one who answers "this is the Ostrel". The first delay is 2, so this conversation
// opens much earlier on its own scale than the ones that begin at 60.
const ConversationRecord AuvrelitesConversation0Data[] = {
    {5, 2, 2, 2, "Space Station Halcyne?", "This is Auvrel - the planet of gold.", 9},
    {6, 5, 2, 100, "You're speaking to the council", "How may we be of service to you?", 9},
    {25, 8, 2, 200, "Hello, this is the Ostrel...", "how's the weather down there?", 0},
    {8, 11, 2, 300, "Please sir, we're a busy people", "We don't have time for nonsense.", 9},
    {26, 14, 1, 400, "...so, no fizzlets?", "", 0},
    {12, 2, 2, 600, "please, Ostrel!", "..we don't have time.", 9},
    {13, 5, 2, 690, "Ostrel, do call upon us...", "should the need arise later.", 9},
    {14, 8, 2, 780, "...but for now we're really busy", "Have a good day, sir.", 9},
    {22, 11, 1, 898, "You too.", "", 0},
    {1, 1, 1, 899, "#", "#", 0},
};

// Seventeen bubbles and the terminator. One long sentence is spread over six one-line records at
// delays 1080 to 1380, 60 apart, each one further right and two further down. Three of these hold
// " " in txt2 and three hold "", so comparing txt2 with the empty text does not tell a one-line
// bubble from a two-line one here; `lines` is 1 in all six.
const ConversationRecord AuvrelitesConversation1Data[] = {
    {5, 2, 2, 30, "Auvrelite representative speaking", "who is this?", 9},
    {25, 5, 1, 120, "'Who' indeed...", "", 0},
    {26, 7, 2, 180, "I am the Ostrel,", "your planet of Gold is in danger...", 0},
    {6, 10, 1, 300, "Preposterous, how so Ostrel?", "", 9},
    {25, 4, 2, 530, "I think that Metraxmen are", "planning an invasion and...", 0},
    {26, 7, 2, 630, "luck would have it that", "your gold might be the", 0},
    {27, 10, 1, 730, "only weapon to defeat them...", "", 0},
    {7, 12, 1, 850, "Metraxmen? Preposterous, they were defeated ages ago...", "", 9},
    {25, 2, 1, 1080, "No, they were just put", " ", 0},
    {26, 4, 1, 1140, "to sleep and might awake", " ", 0},
    {27, 6, 1, 1200, "soon to pay you a visit...", " ", 0},
    {28, 8, 1, 1260, "To revenge their defeat", "", 0},
    {29, 10, 1, 1320, "and your gold is the", "", 0},
    {30, 12, 1, 1380, "only thing that can stop them!", "", 0},
    {6, 5, 2, 1600, "We need more proof of this ostrel,", "not just your word...", 9},
    {25, 8, 2, 1720, "I'll get you the proof, just pray", "that I do that before you hear", 0},
    {26, 11, 1, 1780, "the marching steel coming your way!", "", 0},
    {1, 1, 1, 1781, "#", "#", 0},
};

// Six one-line bubbles and the terminator. The records at 270, 330 and 390 form a single speech of
// speaker 0, stepping x from 18 to 20; moving one of them in time means moving the others too, or
// the sentence comes apart.
const ConversationRecord AuvrelitesConversation2Data[] = {
    {17, 1, 1, 2, "Proof enough for you?", "", 0},
    {5, 3, 1, 120, "Oh, no...", "", 9},
    {18, 4, 1, 270, "Stop sulking there man,", "", 0},
    {19, 6, 1, 330, "be quick and send some gold dust before", "", 0},
    {20, 8, 1, 390, "you're turned into dust yourselves, quick!", "", 0},
    {5, 10, 1, 590, "Y-yes, yes..right away...", "", 9},
    {1, 1, 1, 591, "#", "#", 0},
};

// Six bubbles and the terminator. The three one-line records store " " as their second text where
// most other blocks store "". Both have `lines` 1, so that field is what marks them as one-line
// bubbles.
const ConversationRecord PelkaSavedConversationData[] = {
    {27, 6, 2, 2, "Well, that took you long", "enough now, did it?", 1},
    {5, 9, 2, 120, "Oh you humans are so troublesome,", "...why do I like you so much then?", 0},
    {25, 12, 1, 200, "Because you have great taste ostrel.", " ", 1},
    {10, 16, 1, 290, "Hmm...true that", " ", 0},
    {26, 7, 2, 370, "Let's leave this place, it's getting", "too hot for near Arctic climate...",
     1},
    {32, 10, 1, 420, "I'm going back to the Ombrel", " ", 1},
    {1, 1, 1, 421, "#", "#", 0},
};

// Four bubbles and the terminator, at delays 2, 90, 200, 310 and 311. Speaker 7 occurs in this
// block and in no other of the table, while 0 is the same speaker as elsewhere.
const ConversationRecord MetraxLeaderConversationData[] = {
    {28, 1, 1, 2, "Ahh, Ostrel...we meet again.", "", 7},
    {5, 3, 2, 90, "Oh, so you recognise me.", "...would you like a fizzlet?", 0},
    {25, 6, 2, 200, "You speak nonsense Ostrel", "...but not for much longer.", 7},
    {27, 9, 2, 310, "In a few moments you will be caught", "...and deleted!!!!", 7},
    {1, 1, 1, 311, "#", "#", 0},
};

// No terminator: the introduction reads exactly its nine records, one at a time.
const IntroRecord IntroConversationData[] = {
    {3, 5, 2, "Come on Ostrel, you promised me a vacation.", "South Brindle, wasn't it?", 1, 1},
    {31, 9, 1, "Hmm..hmm..yes, fascinating..", "", 35, 0},
    {10, 9, 1, "Ostrel?", "", 1, 1},
    {5, 12, 1, "Are you even listening to me?", "", 1, 1},
    {38, 8, 2, "Hmm? Ah, yes..yes..", "most fascinating...", 35, 0},
    {12, 12, 1, "Ostrel!", "", 1, 1},
    {25, 16, 1, "Ostrel!!", "", 1, 1},
    {22, 6, 2, "Ah, yes, of course, just punch the dial,", "the coordinates are all set...", 35, 0},
    {33, 10, 1, "....most fascinating...", "", 35, 0},
};

// Fifteen bubbles and the terminator. This block is stored ahead of Room40Conversation1Data, with
// another conversation between them, and DataBlock lists them in the same order; sorting the names
// by number in one place but not the other would make each name fetch the wrong text. The
// terminator holds 31 and 16 where most blocks have 1 and 1, which makes no difference because the
// walk ends on its "#".
const ConversationRecord Room40Conversation2Data[] = {
    {5, 1, 1, 2, "Ostrel, hurry up please", "", 1},
    {6, 3, 1, 40, "And make sure your space-time", "", 1},
    {7, 5, 1, 80, "coordinates are not wrong...again!", "", 1},
    {20, 8, 2, 180, "Don't worry Pelka, 523 years of operating ",
     "the Ombrel and...oh, why that look?", 0},
    {21, 11, 1, 280, "Just stay calm, they will not hurt you.", "", 0},
    {6, 3, 1, 500, "Easy for you to say!", "", 1},
    {20, 5, 1, 600, "Trust me, If people see you mean them", "", 0},
    {21, 7, 1, 680, "no harm they never try to hurt you", "", 0},
    {22, 9, 1, 760, "...9 times out of 10.", "", 0},
    {6, 1, 1, 980, "But THEY are NOT people!", "", 1},
    {20, 3, 1, 1080, "Err, you might have a point there.", "", 0},
    {21, 6, 1, 1200, "Well, all engines are go!", "", 0},
    {22, 8, 1, 1280, "You sit tight and have a fizzlet,", "", 0},
    {23, 10, 1, 1360, "I'll be back soon.", "", 0},
    {4, 12, 1, 1500, "OSTREL!!", "", 1},
    {31, 16, 1, 1501, "#", "#", 0},
};

// Twenty-two bubbles and the terminator, the longest conversation of the table. Speaker 1 keeps to
// x 2 to 5 and speaker 0 to x 25, so the two sides stay apart while y returns to the top several
// times. The first delay is 1, and the last bubble's 2100 is followed by 2101 on the terminator.
const ConversationRecord PelkaSavedFromQuassidsData[] = {
    {5, 3, 2, 1, "Finally, I was sure that everything", "went wrong at once and for good!", 1},
    {25, 6, 2, 120, "Never be sure of everything,", "that is a sign of weakness...", 0},
    {2, 9, 2, 240, "I'm sure I need to wash", "my hair, all this dust...", 1},
    {25, 12, 2, 360, "Ombrel is out of hot water, don't", "ask - multiloop stabilizer problems.",
     0},
    {2, 13, 1, 420, "Sigh!", "", 1},
    {25, 3, 2, 560, "You would feel queasy too if you", "warped around the Vell-Space, you know.",
     0},
    {25, 6, 2, 700, "Good news is, we are going to Earth", "...as you wished.", 0},
    {2, 9, 1, 850, "Finally! You repaired the old box.", "", 1},
    {25, 2, 1, 970, "Old Box? Wha..wh..Well, no,", "", 0},
    {25, 4, 1, 1000, "Tobble fixed the jumping points of", "", 0},
    {25, 6, 1, 1030, "randomizer, good dog that he is.", "", 0},
    {2, 8, 1, 1170, "Well, let's hope we don't end", "", 1},
    {3, 10, 1, 1200, "up in the middle of a supernova", "", 1},
    {4, 12, 1, 1230, "at birth or something...", "", 1},
    {25, 3, 1, 1380, "You worry too much, you know that?", "", 0},
    {2, 5, 1, 1530, "It's easy for you to say, Keldrian,", "", 1},
    {3, 7, 1, 1560, "I only have one life you know.", "", 1},
    {4, 9, 1, 1590, "And you, how many do you have?", "", 1},
    {25, 2, 1, 1730, "We keldrians have 90 lives...", "", 0},
    {2, 4, 1, 1840, "See? And how many have you spent?", "", 1},
    {25, 6, 1, 1960, "Oh, about 130.", "", 0},
    {2, 10, 1, 2100, "Hah, we're safe then, let's go...", "", 1},
    {1, 1, 1, 2101, "#", "#", 0},
};

// Nineteen bubbles and the terminator. Four speakers take part: 0, 10, 1 for the single "Groan",
// and 4 for the two "Disperse, disperse, disperse..." lines, each of which comes 30 after a bubble
// of speaker 10. Speakers 4 and 10 appear in no other block.
const ConversationRecord Room40Conversation1Data[] = {
    {21, 1, 2, 10, "Hello there, I'm the Ostrel", "and your prisoner over there is Pelka...", 0},
    {6, 4, 1, 100, "We are Quassids...", "", 10},
    {22, 6, 2, 200, "So nice to meet you, I hope", "you are reasonable people at heart...", 0},
    {7, 3, 2, 430, "We need your assistance.", "You shall bring us the intelligence we seek...",
     10},
    {23, 7, 1, 550, "I assume what follows is 'or else'?", "", 0},
    {8, 10, 1, 700, "Or else..Quassids will disperse...", "", 10},
    {3, 12, 1, 730, "Disperse, disperse, disperse...", "", 4},
    {24, 2, 2, 950, "Well, what can I say, sometimes", "things must disperse, you know?", 0},
    {6, 5, 2, 1050, "The creature that is your companion", "will be the first to disperse...", 10},
    {27, 8, 1, 1200, "Well, of course we cannot", "", 0},
    {28, 10, 1, 1260, "have anyone disperse,", "", 0},
    {29, 12, 1, 1360, "Quassids or..other 'creatures'...", "", 0},
    {3, 12, 1, 1460, "Groan", "", 1},
    {26, 4, 2, 1700, "So what is this 'intelligence'", "and where do I find it?", 0},
    {1, 7, 1, 1850, "The planet of Ystra is where this intelligence can be found...", "", 10},
    {2, 9, 1, 1950, "We know that you have been there, we have crafted this Key..", "", 10},
    {3, 11, 1, 2050, "to help you locate the creature we seek...", "", 10},
    {2, 4, 1, 2300, "Bring this intelligence to us or this creature will disperse!", "", 10},
    {3, 6, 1, 2330, "Disperse, disperse, disperse...", "", 4},
    {31, 6, 1, 2331, "#", "#", 0},
};

// Seven bubbles and the terminator, spoken by 1 and 2. The 0 in the terminator's speaker place
// does not bring a third speaker in, since the walk stops at "#" before that record counts as a
// bubble. The records at 360, 420 and 480 carry speaker 2's explanation on, each one further right
// and three further down.
const ConversationRecord LondonTobbleConversation1Data[] = {
    {26, 1, 1, 1, "What a strange, slimy device.", "", 1},
    {2, 8, 2, 120, "It is a Draskan computer mistress.", "capable of reading magnetic tapes.", 2},
    {34, 11, 1, 240, "What do you mean?", "", 1},
    {3, 13, 2, 360, "I can interface with computer", "if you can find a magnetic tape.", 2},
    {4, 16, 2, 420, "Through the tape I", "can read and alter", 2},
    {5, 19, 2, 480, "computer data once", "the computer is hacked.", 2},
    {42, 10, 2, 760, "Better see if I", "can find one then.", 1},
    {1, 1, 1, 761, "#", "#", 0},
};

// Ten lines. The first paragraph needs a fourth row for "pickle.", and no blank row separates it
// from the second, so the page is as long as the Zorvak one and has its prompt in the same place,
// ninth of ten. Rewrapping the text here would break that match.
const char* const DraskanGameOverPageData[] = {
    "Travelling in time and space doesn't always go as planned",
    "and as Pelka faces off unprepared with a Draskan she",
    "wishes the Ostrel was around to get her out of another",
    "pickle.",
    "Alas, this time the Ostrel was not around and after pushing",
    "her luck just one time too many not even the Ombrel was",
    "able to undo the last event and restore Pelka back to life.",
    " ",
    "                 Press enter to continue.",
    " ",
};

// Ten lines with the prompt ninth, as on the Draskan page. Here the first paragraph fits in three
// rows and a " " row fills the fourth. The closing " " after the prompt is a record too, so the
// block's count is 10 and not 9.
const char* const ZorvakGameOverPageData[] = {
    "Travelling in time and space doesn't always go as planned",
    "and as Pelka faces off unprepared with a Zorvak she wishes",
    "the Ostrel was around to get her out of another pickle.",
    " ",
    "Alas, this time the Ostrel was not around and after pushing",
    "her luck just one time too many not even the Ombrel was",
    "able to undo the last event and restore Pelka back to life.",
    " ",
    "                 Press enter to continue.",
    " ",
};

// Ten lines like the game-over pages, but the prompt is the tenth, with no blank row after it. The
// first three lines repeat those of ZorvakGameOverPageData as separate strings, so a change of
// wording has to be made in both.
const char* const ZorvakSurvivalPageData[] = {
    "Travelling in time and space doesn't always go as planned",
    "and as Pelka faces off unprepared with a Zorvak she wishes",
    "the Ostrel was around to get her out of another pickle.",
    " ",
    "However, as a traveller of the Ombrel she has a psychic link",
    "with the old blue girl who senses her unfortunate situation.",
    "and at the last moment the Ombrel bends spacetime and undoes",
    "the last few minutes and transports her to a safe location.",
    " ",
    "              Press enter to continue.",
};

// Differs from the Zorvak survival page in one word, the name in the second line. The two survival
// pages are stored Zorvak first and the two game-over pages Draskan first, so the step from a
// game-over page to its survival page is not constant: 20 to 21 for Zorvak, 19 to 22 for Draskan.
// Pick the block by its DataBlock name, not by adding an offset.
const char* const DraskanSurvivalPageData[] = {
    "Travelling in time and space doesn't always go as planned",
    "and as Pelka faces off unprepared with a Draskan she wishes",
    "the Ostrel was around to get her out of another pickle.",
    " ",
    "However, as a traveller of the Ombrel she has a psychic link",
    "with the old blue girl who senses her unfortunate situation.",
    "and at the last moment the Ombrel bends spacetime and undoes",
    "the last few minutes and transports her to a safe location.",
    " ",
    "              Press enter to continue.",
};

// Eight lines, the prompt last and no end mark. A ninth read answers the empty text and keeps the
// index at 8, so a loop over too many lines yields empty texts instead of running on into the next
// page.
const char* const CaptureComicData[] = {
    "The Draskan takes the Ostrel to their underground base and",
    "proceeds to explain to the Ostrel, that when their doomsday",
    "bomb is set off, climate on the Earth will change and only",
    "The Draskans will be able to survive the new cold climate.",
    " ",
    "   And now imprisoned, what can The Ostrel do from there?",
    " ",
    "                Press enter to continue.",
};

// Eighteen records for seventeen lines of page, the one text page that carries an end mark.
// ReadDataLine hands "#" out like any other line, so the reader has to compare for it before
// drawing. Past it the answer is the empty text and not another "#", unlike the conversation
// readers, so a loop that misses the mark will not meet a second one. A count taken from BlockInfo
// includes the mark.
const char* const Room71PageData[] = {
    "After a bumpy trip down the stairs and through the dark",
    "desolate streets of London, Pelka, still inside the Zorvak",
    "finally arrive at the Draskans secret underground base",
    "with her captured Draskan.",
    " ",
    "The Draskan frees The Ostrel and explains that it is the",
    "Draskans plan to detonate the doomsday bomb and throw the",
    "world into a cold climate suitable for them, but that he",
    "does not want that himself ... but his commander is not of",
    "this mindset and cannot be persuaded to avoid war.",
    " ",
    "So something has to be done about the draskans and their",
    "bomb. And the Zorvaks too. They too are a threat to Earth.",
    " ",
    "Now free, The Ostrel takes over to fix the problems at hand.",
    " ",
    "                Press enter to continue.",
    "#",  // ends the page; not drawn
};

// Six bubbles and the terminator, in the two-text form, although the block stored after it uses
// the three-text form. The readers are not interchangeable: ReadConversationRecord fits this block
// and the third level-done conversation, but not the second.
const ConversationRecord LevelDoneConversation1Data[] = {
    {26, 1, 2, 5, "Well, how about that South Brindle?", "If your telephone booth can make it.", 1},
    {1, 4, 1, 150, "Absolute rubbish, of course IT can make it.", "", 0},
    {29, 6, 2, 300, "I don't know, the old age", "might have taken its toll.", 1},
    {4, 9, 2, 400, "Rubbish, again. I'm only 749", "years old, used to be even younger...", 0},
    {34, 12, 1, 460, "I meant The Ombrel, Ostrel.", "", 1},
    {24, 14, 1, 550, "Oh.", "", 0},
    {1, 1, 1, 551, "#", "#", 0},
};

// Nine bubbles and the terminator, stored in the three-text form for the sake of one record, the
// one at delay 950 with `lines` 3; the others leave txt3 empty. It has to be read with
// ReadConversationRecord3: ReadConversationRecord finds a different kind, answers "#" at once and
// leaves the index at 0, so the conversation would seem to be over before its first bubble. Each
// row needs all three texts, as a 0 after two of them would become a null txt3.
const ConversationRecord3 LevelDoneConversation2Data[] = {
    {33, 1, 2, 5, "Well..something tells me this", "is Not South Brindle...Again!", "", 1},
    {1, 4, 1, 100, "It is not the Hyde Park either...", "", "", 0},
    {23, 6, 2, 200, "This..Selevar flutterwings of yours", "is in real need of repair, you know?",
     "", 1},
    {5, 3, 2, 450, "True, I must give Ombrel some servicing,",
     "it's overdue at least for some 500 years...", "", 0},
    {3, 6, 1, 550, "Well, where are we anyway?", "", "", 1},
    {23, 8, 2, 600, "Hmm, I haven't got the faintest idea,",
     "but look...twin suns, how remarkable...", "", 0},
    {2, 6, 1, 860, "Well? Aren't you coming with me?", "", "", 1},
    {36, 10, 3, 950, "No. I'm just gonna stay", "here and practice", "my double loops.", 0},
    {10, 12, 1, 1050, "Argh...", "", "", 1},
    {1, 1, 1, 1051, "#", "#", "", 0},
};

// Its reader looks for the terminator in txt2.
const ConversationRecord LevelDoneConversation3Data[] = {
    {29, 1, 1, 30, "Master, coordinates updated,", "", 2},
    {29, 3, 1, 90, "location indicator confirms that", "", 2},
    {29, 5, 1, 150, "we are on the planet of Phelns.", "", 2},
    {5, 5, 1, 320, "Planet of Phelns?", "", 0},
    {6, 7, 1, 410, "Strange, I've seen no Phelns,", "", 0},
    {7, 9, 2, 460, "just some weird architecture", "right over there....", 0},
    {29, 2, 1, 600, "Master, the wedge shaped", "", 2},
    {29, 4, 1, 700, "buildings are the result of", "", 2},
    {29, 6, 1, 800, "a strong gravitational pull.", "", 2},
    {30, 8, 1, 950, "The architecture itself", "", 2},
    {30, 10, 1, 1010, "shows some limited advance", "", 2},
    {30, 12, 1, 1040, "in technology, master.", "", 2},
    {1, 13, 2, 1260, "I better explore some more,", "you stay inside, good dog.", 0},
    {38, 14, 1, 1320, "Affirmative, master.", "", 2},
    {1, 1, 1, 1321, "#", "#", 0},  // a text stood in its speaker place; never read
};

}  // namespace

// BlockInfo uses the DataBlock value as the index, so row n must describe enumerator n.
// RestoreData(DataBlock::SecondChanceTextData), for example, leads to row 1 with its 4 lines. Two
// swapped rows still compile and serve the wrong text, or empty records if their kinds differ. A
// missing row shifts the ones after it and leaves a zeroed last entry with count 0, while one too
// many fails to compile. A new block needs its array, its enumerator and its row at the same place
// in the order, and kDataBlockCount follows the last enumerator.
const DataBlockInfo kDataBlocks[kDataBlockCount] = {
    Block("KeyNameTable", BlockKind::KeyNames, KeyNameTable),
    Block("SecondChanceTextData", BlockKind::Lines, SecondChanceTextData),
    Block("OmbrelConversation5Data", BlockKind::Conversation, OmbrelConversation5Data),
    Block("OmbrelConversation1Data", BlockKind::Conversation, OmbrelConversation1Data),
    Block("OmbrelConversation2Data", BlockKind::Conversation, OmbrelConversation2Data),
    Block("OmbrelConversation3Data", BlockKind::Conversation, OmbrelConversation3Data),
    Block("Room40PageData", BlockKind::Lines, Room40PageData),
    Block("MetraxIntermissionPage1Data", BlockKind::Lines, MetraxIntermissionPage1Data),
    Block("MetraxIntermissionPage2Data", BlockKind::Lines, MetraxIntermissionPage2Data),
    Block("AuvrelitesConversation0Data", BlockKind::Conversation, AuvrelitesConversation0Data),
    Block("AuvrelitesConversation1Data", BlockKind::Conversation, AuvrelitesConversation1Data),
    Block("AuvrelitesConversation2Data", BlockKind::Conversation, AuvrelitesConversation2Data),
    Block("PelkaSavedConversationData", BlockKind::Conversation, PelkaSavedConversationData),
    Block("MetraxLeaderConversationData", BlockKind::Conversation, MetraxLeaderConversationData),
    Block("IntroConversationData", BlockKind::Intro, IntroConversationData),
    Block("Room40Conversation2Data", BlockKind::Conversation, Room40Conversation2Data),
    Block("PelkaSavedFromQuassidsData", BlockKind::Conversation, PelkaSavedFromQuassidsData),
    Block("Room40Conversation1Data", BlockKind::Conversation, Room40Conversation1Data),
    Block("LondonTobbleConversation1Data", BlockKind::Conversation, LondonTobbleConversation1Data),
    Block("DraskanGameOverPageData", BlockKind::Lines, DraskanGameOverPageData),
    Block("ZorvakGameOverPageData", BlockKind::Lines, ZorvakGameOverPageData),
    Block("ZorvakSurvivalPageData", BlockKind::Lines, ZorvakSurvivalPageData),
    Block("DraskanSurvivalPageData", BlockKind::Lines, DraskanSurvivalPageData),
    Block("CaptureComicData", BlockKind::Lines, CaptureComicData),
    Block("Room71PageData", BlockKind::Lines, Room71PageData),
    Block("LevelDoneConversation1Data", BlockKind::Conversation, LevelDoneConversation1Data),
    Block("LevelDoneConversation2Data", BlockKind::Conversation3, LevelDoneConversation2Data),
    Block("LevelDoneConversation3Data", BlockKind::Conversation, LevelDoneConversation3Data),
};
