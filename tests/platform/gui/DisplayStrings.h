#pragma once
// The fixed texts the game shows (test data): the loading screen, the Chinese display names,
// the level pickers, the level-end screen, the pause menu, the world map's level panels and
// the guided first level.
#include <array>
#include <string_view>

namespace engine::testdata {

inline constexpr std::array<std::string_view, 53> kDisplayStrings{
    // Loading screen.
    "加载中 46%",
    // Location names.
    "湾景高地", "东溪公寓", "绿茵排水沟", "纳科托米大厦", "下水镇", "化粪池", "贫民窟",
    // Achievement names.
    "在 45 秒内完成 1 个关卡", "在 45 秒内完成 3 个关卡", "在 45 秒内完成 6 个关卡", "在 45 秒内完成 9 个关卡",
    "在 30 秒内完成 3 个关卡", "在不击杀任何人的情况下完成 1 个关卡", "仅用脚完成 5 个关卡", "破坏 75 个马桶",
    "死亡 30 次", "喝掉 10 瓶饮料", "获得 5 枚奖章", "获得 10 枚奖章", "获得 15 枚奖章", "在单个关卡中爆头 10 次",
    "累计爆头 50 次", "踢飞 100 名敌人", "击杀 100 名敌人", "用门击杀 50 名敌人", "杀死 50 只蟑螂",
    "用油桶击杀 75 名敌人", "将手雷踢回去炸死 1 名敌人", "一发霰弹同时击杀 3 名敌人", "打开 100 扇门",
    "射出 300 发子弹", "扔出 20 把武器",
    // Yes and no.
    "是", "否",
    // Level pickers.
    "关卡名称", " - 第 2 关", "这里是随机排列的一些关卡\n它们还没有完成打磨和装饰",
    // Level end.
    "贫民窟 通关", "12<i> I </i>30",
    // Pause menu.
    "反转鼠标：是", "分辨率：\n1920x1080 60hz",
    // World map level panels.
    "全灭娄啰", "仅用脚", "关卡3",
    // Guided first level.
    "前进", "—— 前进 ——", "按踢击踹开门", "—— 按踢击踹开门 ——", "—— 在敌人进攻前踢翻敌人 ——",
    "—— 继续探索房间，找到通往下一层的楼梯 ——", "没子弹提醒", "底框"};

}  // namespace engine::testdata
