#pragma once
// What the menu screens reach through the game manager: the save store, the ad policy, the
// achievement rules and the look service. Each is null when there is none.

class MyObscuredPrefs;
class MyAdsManager;
class MyAchievementsHelper;

MyObscuredPrefs* MenuStore();
MyAdsManager* MenuAds();
MyAchievementsHelper* MenuAchievements();
