#pragma once

// The player's own records, kept by InfoVector.

struct _PlayerInfo {
    int roleId = 0;      // "playerRoleID"
    int stageNum = 0;    // level index being played or about to be played (not stored)
    int winStageNum = 0; // highest unlocked level index, "playerWinStage"
    int tiliNum = 50;    // stamina, "playerTiliNum"
    int tiliMaxNum = 50; // stamina cap, "playerTiliMaxNum"
    int tiliMinutes = 5; // minutes of real time per stamina point (not stored)
};

// One result in a level's list of best wins; star -1 marks an empty slot.
struct _RankingListInfo {
    int star = -1;
    int time = -1; // seconds on the level clock at the win
};

// The stamina clock as the world map leaves it: local time (no year) and the countdown left.
struct _DATETILI {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;   // day of the month
    int month = 0; // 0 to 11
    int restMinute = 0;
    int restSecond = 0;
};
