#pragma once
// The controls of the multi-station monitor's four panels. The panels are alike but their ids
// are not evenly spaced, so each panel's ids are one row of this table (panels 1 to 4).
#include "platform/core/Types.h"

struct MultiMonitorPanelIds {
    UINT nCaption;
    UINT nRunState, nDirection, nMode;
    UINT nSetFrequency, nFrequencyEntry, nSetFrequencyButton;
    UINT nValue[7];
    UINT nValueLabel[7];
    UINT nUnitLabel[7];
    UINT nInput[8];  // S1 to S8
    UINT nRelayRA, nOutputDO1, nOutputDO2;
    UINT nFault, nFaultReset;
    UINT nRun, nStop, nForward, nReverse, nDrv, nPrg;
    UINT nParamCombo, nParamValue, nSetValue, nSetParam;
    UINT nConnect, nDisconnect;
};

inline constexpr int MULTI_PANEL_COUNT = 4;

inline constexpr MultiMonitorPanelIds kMultiMonitorPanelIds[MULTI_PANEL_COUNT] = {
    {1273, 1274, 1278, 1282, 1068, 1133, 1134,
     {1135, 1136, 1137, 1139, 1141, 1143, 1145},
     {1286, 1290, 1294, 1298, 1302, 1306, 1310},
     {1332, 1336, 1340, 1344, 1348, 1352, 1356},
     {1147, 1148, 1149, 1150, 1152, 1153, 1154, 1155},
     1156, 1157, 1168, 1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1181, 1182, 1183, 1184, 1185, 1186},
    {1057, 1275, 1279, 1283, 1069, 1138, 1140,
     {1142, 1144, 1146, 1151, 1158, 1159, 1160},
     {1287, 1291, 1295, 1299, 1303, 1307, 1311},
     {1333, 1337, 1341, 1345, 1349, 1353, 1357},
     {1161, 1162, 1163, 1164, 1165, 1166, 1167, 1169},
     1178, 1179, 1180, 1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200},
    {1058, 1276, 1280, 1284, 1070, 1201, 1202,
     {1203, 1204, 1205, 1206, 1207, 1208, 1209},
     {1288, 1292, 1296, 1300, 1304, 1308, 1312},
     {1334, 1338, 1342, 1346, 1350, 1354, 1358},
     {1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217},
     1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234},
    {1059, 1277, 1281, 1285, 1071, 1235, 1236,
     {1237, 1238, 1239, 1240, 1241, 1242, 1243},
     {1289, 1293, 1297, 1301, 1305, 1309, 1313},
     {1335, 1339, 1343, 1347, 1351, 1355, 1359},
     {1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251},
     1252, 1253, 1254, 1255, 1256, 1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 1266, 1267, 1268},
};

// Panel 4's decorations carry ids of their own: the group boxes, the fixed labels and the line.
inline constexpr UINT kMultiMonitorPanel4Decorations[9] = {1361, 1362, 1363, 1364, 1365, 1366, 1367, 1368, 1369};
