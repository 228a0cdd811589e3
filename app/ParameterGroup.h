#pragma once
// The six parameter groups, in the order the store and the tables index them.
enum ParameterGroup { GROUP_SN = 0, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN, GROUP_COUNT };
