Répéter
  Allumer la LED
  Attendre 500 ms
  Eteindre la LED
  Attendre 500 ms
RépéterToujours
